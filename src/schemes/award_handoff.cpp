/*
 * Turns an award family into a list of table file names, matches them against the organisation
 * folder and passes the result to the exchange's hand-off, whose outcome is returned unchanged.
 * The two families differ in the mail button entry they use and in what happens to a file that is
 * not on disk.
 */
#include "award_handoff.h"

#include "award_tables.h"
#include "exchange/staging.h"
#include "platform/folders.h"
#include "platform/paths.h"

namespace schemes {

namespace {

const exchange::MailButton crpuButton = {
    "BitBtn4", "Send EMail about all data to CU", nullptr, nullptr, nullptr, nullptr, " - CU Awards", true};
const exchange::MailButton uprButton = {
    "BitBtn4", "Send EMail about all data to CU", nullptr, nullptr, nullptr, nullptr, " - URP Awards", true};

}

std::vector<std::string> awardTableFiles(AwardFamily family)
{
    std::vector<std::string> files;
    if (family == AwardFamily::Crpu) {
        // The emptying's list, in the same order; files are matched without regard to case.
        for (const char* name : crpuAwardTables)
            files.push_back(std::string(name) + ".db");
        return files;
    }
    // These have to stay in step with the uprTable names of the award keys: a table added there
    // but not here would be summed but not sent.
    static const char* const upr[] = {"UOldBirdShort",   "UOldBirdMid",    "UOldBirdL",     "UOldBirdAll",
                                      "UYoungBirdShort", "UYoungBirdLong", "UYoungBirdAll", "UOldLoftShort",
                                      "UOldLoftMid",     "UOldLoftL",      "UOldLoftAll",   "UYoungLoftShort",
                                      "UYoungLoftLong",  "UYoungLoftAll"};
    for (const char* name : upr)
        files.push_back(std::string(name) + ".db");
    return files;
}

exchange::HandOffOutcome handOffAwards(const AwardHandOff& request, platform::ProgramLauncher& launcher)
{
    const bool crpu = request.family == AwardFamily::Crpu;
    std::vector<std::string> files;
    for (const std::string& name : awardTableFiles(request.family)) {
        // Table files are found without regard to case, as the store opens them.
        const std::string onDisk = platform::findEntryNoCase(request.organisationFolder, name);
        // An empty result means no entry matched. CRPU drops such a name, so with no table on disk
        // it still reaches the hand-off, with an empty list.
        if (!onDisk.empty())
            files.push_back(onDisk);
        else if (!crpu)
            files.push_back(name);   // missing: the copy says so
    }
    const exchange::HandOff handOff{crpu ? crpuButton : uprButton, "", request.organisationName, files,
                                    request.organisationFolder, exchange::stagingFolder(request.baseFolder)};
    return exchange::handOff(handOff, launcher);
}

}
