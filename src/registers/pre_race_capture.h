// The pre-race capture's table work: picking a race (its race file made when
// missing, `Flown` "N", its nominations copied and listed with the pools it
// offers), the ring, letters and year checks with the register look-up, and Write:
// a bird with its seven nomination strings into the race file, its row updated or
// appended by "MemNo;Letters;Year;RingNo", and into `BirdRegister` when the
// member has not registered it. Everything Write checks is checked before its
// first write, so a refused bird is written nowhere, and Write is one job unit
// (store/job_unit.h), so a killed one is in both files or in neither.
#pragma once
#include "race/level.h"
#include "race/race_file_name.h"
#include "store/table.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace registers {

using race::raceFileRefusedText;
inline constexpr const char* onlyFiguresText = "Only Figures allowed in this field";
inline constexpr const char* onlyLettersText = "Only LETTERS allowed in this field";
inline constexpr const char* ringMissingText = "RingNo/BandNo must be entered!";
inline constexpr const char* lettersMissingText = "Letters must be entered!";
inline constexpr const char* yearMissingText = "Year must be entered!";
inline constexpr const char* noNominationsText = "There are no Nominations for this race";
inline constexpr const char* captureNoRaceText = "First select the Race!";
inline constexpr const char* captureNoMemberText = "First select the Member/Flyer!";
// "RingNo " + the ring + " Only Registered birds my partake".
std::string onlyRegisteredText(const std::string& ring);

// A `RaceMap1` row: the race file is named after `name`.
struct RaceChoice {
    std::string name, type;
};

struct RacePick {
    std::optional<std::string> refusal;   // the race-name message: nothing was done
    std::vector<std::string> offers;      // the race's `NomName`s in key order, then its pool offers
};

// Picking a race at the organisation's level: its race file is created when
// missing (a name no race file may carry is refused before anything is written),
// its `Flown` becomes "N" whatever it was, `NominationTemp` is refilled with its
// nominations, and the offer list is returned. The race file's rows stay.
RacePick pickRace(const std::string& database, const RaceChoice& race, race::Level level);

// The offer list of a race with one line that is a plain nomination: a bird is
// written with it as soon as it is complete.
bool singleNominationRace(const std::vector<std::string>& offers);

// The ring's check at each change: true when a character lies between "A" and "z"
// in code order (letters and [ \ ] ^ _ `). "-" and "/" pass.
bool ringHasLetters(const std::string& ring);
// The letters' check at each change: true when the last character other than a
// blank lies outside "A" to "z".
bool lettersRefused(const std::string& letters);

// The member's bird of that ring as the register holds it.
struct RegisteredRing {
    std::string letters, colour, sex, year;
};
// The first `BirdRegister` row of the member with exactly this ring, in key order
// (`birds` is open; it is left in primary order). Nothing for an empty ring or member.
std::optional<RegisteredRing> findRegisteredRing(store::Table& birds, const std::string& memNo,
                                                 const std::string& ring);
// A register year as the year field shows it: up to 2 characters as they are,
// else its 3rd and 4th ("2005" shows "05").
std::string shownYear(const std::string& registerYear);

struct CaptureMember {
    std::string memNo, name, group;
};

// The bird as the fields hold it, with what the register look-up found.
struct CapturedBird {
    std::string ringNo, letters, year;   // the three fields; the year as shown
    std::string registerYear;             // the register's year when the look-up found the ring, else ""
    std::string colour, sex;              // from the register, else ""
};

enum class CaptureFault {
    None,
    NoRace,
    NoMember,
    NoRing,
    NoLetters,
    NoYear,
    TooLong,         // a level's string would not fit its race-file field
    NotRegistered,   // "Only" registered birds fly and the member has not registered this one
};

struct CaptureOutcome {
    CaptureFault fault = CaptureFault::None;
    std::string message;          // the refusal's message; NotRegistered: none (the warning speaks)
    bool appended = false;        // a new race-file row (else the bird's row was updated)
    bool registered = false;      // the bird was added to `BirdRegister`
    bool ok() const { return fault == CaptureFault::None; }
};

// The name of Write's job, should a kill leave it to be put back.
std::string captureJob(const std::string& raceName, const CapturedBird& bird);

// Write, for the birds of one race: the race's tables (the register, its
// nominations and its race file) are opened once, when the capture is made, and
// stay open while it lives. The seven strings are built from `items` and the
// race's nominations; under `regOption` "Only" the member must have registered
// the bird (looked up with the register's year when the ring was found there,
// else the year field). The race-file row gets the member's number, name and
// group, the colour and sex, the three bird fields and the nomination strings: at
// club level all seven, at the others the State, National and World ones; an
// empty string clears its field, except that in a race file made before
// `SecFrac` an empty national string leaves a Sec Frac held there. A bird the
// register lacks is then registered under the member (the year field as the year).
class BirdCapture {
public:
    // `raceName` "" is no race picked: every capture is refused for it. `database`
    // is an alias or a folder; the race file must exist.
    BirdCapture(const std::string& database, const std::string& raceName, race::Level level);

    CaptureOutcome capture(const std::optional<CaptureMember>& member, const CapturedBird& bird,
                           const std::vector<std::string>& items, const std::string& regOption);

private:
    void writeRaceRow(const CaptureMember& member, const CapturedBird& bird,
                      const std::array<std::string, 7>& strings, CaptureOutcome& outcome);
    bool registerBird(const CaptureMember& member, const CapturedBird& bird);

    std::string m_race;
    race::Level m_level;
    store::Table m_birds, m_nominations, m_raceFile;
};
}
