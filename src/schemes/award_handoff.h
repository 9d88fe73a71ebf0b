// Handing a family's award table files to the union: the files staged in
// "c:\APavorin" (made when missing, emptied of files first) and the user's mail
// program opened on a link whose subject names the organisation and the family.
// No union address is known, so the user fills it in. The exchange's hand-off
// does the staging and the link.
#pragma once
#include "award_keys.h"
#include "exchange/mail_handoff.h"

#include <string>
#include <vector>

namespace platform {
class ProgramLauncher;
}

namespace schemes {

// The family's table files in the order they are staged: the twenty CRPU files,
// or the fourteen UPR files (the young mid tables are never written, so never sent).
std::vector<std::string> awardTableFiles(AwardFamily family);

struct AwardHandOff {
    AwardFamily family;
    std::string organisationName;     // FixList `OrgName`
    std::string organisationFolder;
    std::string baseFolder;           // where "c:\APavorin" lives
};

// CRPU: the files that exist; UPR: all of them, a missing one ending the hand-off
// with a message naming it before any link. A failed open is said too.
exchange::HandOffOutcome handOffAwards(const AwardHandOff& request, platform::ProgramLauncher& launcher);

}
