#include "floppy_transfer.h"

#include "file_passing.h"
#include "platform/ascii_case.h"
#include "platform/path_walk.h"
#include "platform/paths.h"

namespace exchange {

FloppyOutcome transferToFloppy(const std::string& drive, const std::string& baseFolder,
                               const std::string& sourceFolder, const std::vector<std::string>& names)
{
    if (drive.find_first_not_of(' ') == std::string::npos)
        return {false, noDriveText};
    if (drive.size() != 1 || !platform::isAsciiLetter(drive[0]))
        return {false, "The STIFFY/FLOPPY disk drive \"" + drive + "\" is not a drive letter. Enter the Letter Only!"};
    const std::string root = platform::driveFolder(drive[0], baseFolder);
    // The drive is reached by the walk: one that is a link someone else could
    // have laid gets nothing, and the link is named.
    const platform::Opened held = platform::openFolder(root);
    if (!held.refusal.empty())
        return {false, "Nothing was copied to drive " + drive + ": " + held.refusal};
    if (!held.ok())
        return {false, "Drive " + drive + ": cannot be found!"};
    if (auto failure = passFiles(sourceFolder, names, root))
        return {false, *failure};
    return {true, floppyDoneText};
}

}
