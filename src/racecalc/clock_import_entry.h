// What the clock import needs of the race entry of "Calculate Races": it shows
// each member, race and bird in the entry's fields as if they had been typed,
// asks the user which clock detail applies, warns of an unregistered bird and
// hands the import mode back when it is over. The window implements it with its
// controls; tests pass a fake that records and answers.
#pragma once
#include "clock_detail_choice.h"
#include "member_entry.h"
#include "race_opening.h"

#include "race/clock_detail.h"

#include <cstdint>
#include <optional>
#include <string>

namespace racecalc {

// The bird line as the clock row fills it: `RingEdit`, `LetEdit`, `YearEdit`,
// `ColorEdit`, `SexEdit`, `UurEdit`, `MinEdit`, `SekEdit`, "Sec Frac" `Edit4` and
// birds shipped `ShipEdit`.
struct ImportedBirdFields {
    std::string ringNo, letters, year, colour, sex;
    std::string hours, minutes, seconds;
    std::string secFrac;
    std::string birdsShipped;
};

class ClockImportEntry {
public:
    virtual ~ClockImportEntry() = default;

    // A group begins: the member's code into `MemNoEdit` and `SelectedMemNo`, the
    // group into `Label64`, the name into `Label36` and `Label10`, the club into
    // `Label39` and `Label51`.
    virtual void showMember(const MemberDetails& member) = 0;
    // `DistanceEdit`: the member's distance to the race's station ("0" when none).
    virtual void showDistance(const std::string& distance) = 0;
    // The result views are bound to the race's file (velocity and member order)
    // and read again; the race the window has open does not change.
    virtual void showRaceFile(const std::string& raceName) = 0;
    // The race's release details: `WeatherEdit`, `WindEdit`, `MemberEdit`, `PigeonEdit`.
    virtual void showRaceDetails(const ProgrammeRow& race) = 0;
    virtual void showBird(const ImportedBirdFields& bird) = 0;
    // `SpeedEdit`: the bird's velocity as stored.
    virtual void showVelocity(const std::string& velocity) = 0;
    // `Label123` .. `Label127`: the clock detail the bird is entered under.
    virtual void showClockDetail(const ClockChoiceTexts& detail) = 0;
    // `RaceTemp2` was rewritten: its grid is read again and put on the bird at
    // `position`, which `Label9` shows; nothing when no bird has a place.
    virtual void memberBirdsChanged(std::optional<std::int64_t> position) = 0;

    // Asks which clock detail a bird of the race is entered under (the list of
    // every race's details, shown modally); nothing when the list was closed
    // without a pick. A pick of another race's detail is not an answer.
    virtual std::optional<race::ClockDetailKey> chooseClockDetail(const std::string& raceName) = 0;
    // The bird-not-registered warning, modally, for the member and bird the
    // fields show.
    virtual void warnUnregistered() = 0;

    // The import is over, however it ended: `ClockImportMode` and `SelectedMemNo`
    // are cleared.
    virtual void importEnded() = 0;
};

}
