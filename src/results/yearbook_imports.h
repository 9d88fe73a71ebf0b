// The union year book's imports: other organisations' member, bird and race
// files read into the year book's tables. The source is never trusted nor
// written: it is read from a private copy, the fields each import reads are
// checked before the first row, and each import is one transaction (whole or
// nothing). Rows already present are passed over, so importing a file again
// adds nothing.
#pragma once
#include "race/level.h"

#include <string>

namespace results {

// The open organisation: the alias or folder of its tables, and its level
// (which names the result fields read and the order of OldBirdResult).
struct YearbookPlace {
    std::string organisation;
    race::Level level = race::Level::Club;
};

inline constexpr const char* fileImportedText = "File Imported!";
inline constexpr const char* defaultImportLimit = "1000";

// What the window shows: "File Imported!" when done, else why nothing was
// written (a missing field, a row that does not fit, a file that cannot be read).
struct YearbookImportOutcome {
    bool imported = false;
    std::string message;
    int added = 0;     // rows written
    int passed = 0;    // rows passed over: already present, or beyond the limit
};

// A club's member register file into `AddressRegister`; rows whose key
// (surname, first name, address text) is present are passed over.
YearbookImportOutcome importAddresses(const YearbookPlace& place, const std::string& sourcePath);

// A club's bird register file into `LostFoundRegister`, with the flyer's address,
// telephone and club from `AddressRegister` when he has an entry there; a ring
// (number, letters, year) already present is passed over.
YearbookImportOutcome importLostAndFound(const YearbookPlace& place, const std::string& sourcePath);

// One race file into `OldBirdResult`: the rows whose level position is at most
// `limitText` (a whole number, else nothing is read), fastest first; position 0
// counts as within it. Rows of members who failed to ring out are passed over.
// The race name is the file name in capitals without its extension. A row
// already present (club, race, band number) is passed over.
YearbookImportOutcome importResults(const YearbookPlace& place, const std::string& sourcePath,
                                    const std::string& limitText);

// Empties `OldBirdResult`; its layout stays.
YearbookImportOutcome clearYearbookResults(const YearbookPlace& place);

}
