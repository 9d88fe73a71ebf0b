// A member's registered birds passed to Benzing's fancier program PideXX: rows
// appended to its table "Pigeons", reached by its fixed folder path, never by the
// organisation's alias. A bird PideXX has under the same key is left as it is;
// nothing else is written, and no register row changes. Every check is made before
// the first append, and the appends are one unit.
#pragma once
#include "store/table.h"

#include <optional>
#include <string>
#include <vector>

namespace registers {

inline constexpr const char* pideFolderPath = "c:\\program files\\Benzing\\PideXX\\DB";
inline constexpr const char* pigeonsTable = "Pigeons";
inline constexpr const char* pideMissingText = "PirdeXX not found at c:\\program files\\benzing\\pideXX";

// PideXX's folder on this machine: the fixed path under the base folder.
std::string pideFolder(const std::string& baseFolder);

// `ClubCode`: the letters without a leading "SA", then without a leading "ZA";
// "ZA" when nothing is left. SAZAK -> K, ZAK -> K, SA -> ZA, GP -> GP.
std::string pideClubCode(const std::string& letters);
// `YearX`: a year of 2 characters as it is, the last two of one of 4; nothing for
// any other length (such a bird cannot be passed).
std::optional<std::string> pideYear(const std::string& year);

struct PigeonTransfer {
    enum class Result {
        Done,
        Missing,            // no "Pigeons" table in PideXX's folder: nothing written
        BadFancierNumber,   // the fancier number is not a whole number: nothing written
    };
    Result result = Result::Done;
    std::string fancierNumber;           // as typed, for BadFancierNumber
    int passed = 0;                      // rows appended
    int present = 0;                     // birds PideXX had already
    std::vector<std::string> skipped;    // "letters year ring" of birds whose year has neither 2 nor 4 characters

    // The texts to show, in order: the refusal, or the skipped birds (when any)
    // and the count passed.
    std::vector<std::string> messages() const;
};

// Passes the birds from the register's current row onward, in its current order,
// while their member number is the first one's, under the fancier number. The
// register ends on the row it started on. A table in PideXX's folder that cannot
// be opened, or lacks one of the eight fields or the key on `CountryCode`,
// `YearX`, `ClubCode` and `Number`, raises store::EngineError with nothing written.
PigeonTransfer transferToPide(store::Table& birds, const std::string& pideFolder, const std::string& fancierNumber);

}
