// "Print Normal Race Result" and the scheme print as steps: the places and the
// race date checked before anything is written, then stored, then the windows to
// show in their order. The print-options window shows each step's window; the
// reports themselves read the race, the places and the modes it leaves.
#pragma once
#include "race/level.h"
#include "race/print_mode.h"
#include "store/text_format.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace results {

inline constexpr const char* noPlacesMessage = "No number of Places were entered!";
inline constexpr const char* badPlacesMessage = "Number of Places must be a whole number of 0 or more!";
inline constexpr const char* badDateMessage = "RaceDate must be a date as mm/dd/yyyy!";

// The texts of the number of places and the race date as typed.
struct PrintEntries {
    std::string places;
    std::string raceDate;
    int thisYear = store::clockYear();   // what a two-figure year is read about
};

enum class PrintField { Places, RaceDate };
struct EntryProblem {
    PrintField field;
    const char* message;
};

// Empty places and an empty date pass here; anything else must be a whole number
// of 0 or more, and a date "mm/dd/yyyy" or "mm/dd/yy" (store::parseTypedDate).
std::optional<EntryProblem> checkPrintEntries(const PrintEntries& entries);

// The storing as the user is told of it should a kill leave it to be put back.
std::string printEntriesJob(const std::string& raceName);

struct PrintDateCheck {
    std::optional<std::string> refusal;    // the date, refused by name: nothing may be stored
    std::optional<std::string> question;   // asked before anything is stored: No stores nothing
};

// The typed date against the race before anything is stored: refused as
// storePrintEntries would refuse it; else, when it moves a release the race's
// rows or clock details hold, the question naming each release it moves from and
// to and how many birds are timed again. Nothing for an empty date or the race's
// own.
PrintDateCheck checkPrintDate(const std::string& database, const std::string& raceName,
                              const PrintEntries& entries);

// The number of places the print options show for the race as they open: the
// one stored (its `RacePlaces` row's `Places`) where that table may only be read
// (last season's archive), so the result prints as it was or with a number typed
// over it; none where a number typed is stored, the field keeping what was typed
// last, and none without a row or a number there. Engine errors propagate.
std::optional<std::int64_t> placesShownAtOpening(const std::string& database, const std::string& raceName);

struct StoredEntries {
    std::optional<std::string> refusal;   // the date, refused by name: nothing was stored
    std::string places;                    // the places text as it now stands
};

// Stores the checked entries for the race: the places into its `RacePlaces` row
// when there is one (empty places become "0" there first), the date into every
// row's `ReleaseDate` and `ReleaseDateTime` and the programme's `RaceDate`. A
// date that moves the release times again every clocked bird it moves, with the
// race's clock details (race/release_move.h), and numbers the race again: its
// positions, then the level pass of the print options at `level`. A date that
// checkPrintDate refuses is refused here too, before anything is written; its
// // question is the caller's to ask first. One job unit over every table written:
// an engine error propagates with nothing stored. Where `RacePlaces` may only be
// read (store::Table::onlyRead, as every table of last season's archive) the
// places are not stored: the result prints with the number typed, read as above.
StoredEntries storePrintEntries(const std::string& database, const std::string& raceName, race::Level level,
                                const PrintEntries& entries);

struct PrintModes {
    race::PrintMode nominations = race::PrintMode::None;
    race::PrintMode normalPools = race::PrintMode::None;
    race::PrintMode progressivePools = race::PrintMode::None;
};

enum class PrintStep {
    LevelReport,    // the race result of the level
    SeparatePage,   // pools and nominations printed apart
    ExportWindow,   // the result files
};

// The steps of a normal print: the report; the separate page once when any mode
// is "Apart"; the export window when a result file is asked for.
std::vector<PrintStep> normalPrintSteps(const PrintModes& modes, bool exportAsked);

// The class of the window of a step at the level: the club's reports or the
// higher levels', the export window.
const char* printStepWindow(PrintStep step, race::Level level);

}
