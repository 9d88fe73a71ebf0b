// Another organisation's register files of this edition merged into the open
// organisation's registers, by a rule per file kept as data: the key, what a row
// already there gets, which missing rows are added at Club level, whether the
// clubs of added rows join `Clubs`, and the closing message. The whole file is
// checked before the first write; then every table the import writes is written
// in one job unit (registerImportJob), so a refused file leaves every table as it
// was and a killed import leaves all of them as before or as after. The file is
// only read.
#pragma once
#include "import_dispatch.h"
#include "import_rows.h"

#include <vector>

namespace exchange {

enum class PresentRow { Overwrite, Keep };

struct RegisterRule {
    ImportKind kind;
    const char* target;
    std::vector<std::string> key;
    std::vector<std::string> fields;   // each written from the file's field of the same name
    PresentRow present;
    bool ownClubOnlyAtClub;   // at Club level a missing row is added only for the club's own name
    bool addsClubs;           // above Club level an added row's `OrgName` joins `Clubs`
    const char* closing;
};

// The rule of a register file of this edition; nullptr for any other kind.
const RegisterRule* registerRule(ImportKind kind);

// The import of one register file, as a put-back names it.
std::string registerImportJob(const std::string& file);

inline constexpr const char* noDistancesText = "First Import DistPoint.db and DistanceRecord.db";

// Imports the open source (read from its first row) by its kind's rule. Members:
// afterwards members without a name go and every member gets a distance row for
// every station. Race programme: refused while `DistanceRecord` is empty; a race
// whose name the programme refuses (name rule, a name differing in capitals only)
// is passed over and named in the closing message; an added race gets its
// `RacePlaces` row. Engine errors of the writes propagate with nothing written.
RegisterImportOutcome importRegister(ImportKind kind, store::Table& source, const std::string& file,
                                     const ImportPlace& place);

}
