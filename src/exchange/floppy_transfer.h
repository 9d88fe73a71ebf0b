// "Transfer to STIFFY/FLOPPY": the listed files copied to the root of the drive
// named in FixList's `StiffyDrive`. A drive is a folder under the base folder; one
// that is not there gets nothing.
#pragma once
#include <string>
#include <vector>

namespace exchange {

inline constexpr const char* noDriveText = "You have not entered a Drive!";
inline constexpr const char* floppyDoneText = "Selected files transfered";

struct FloppyOutcome {
    bool done = false;      // every listed file is on the drive
    std::string message;    // "Selected files transfered" or why not
};

// `drive`: the `StiffyDrive` text, one letter A to Z (either case). Empty or blank,
// not a letter, a drive whose folder is missing, or one reached through a link
// the rule refuses (path_walk.h, named): refused with nothing copied.
// Otherwise the files go in list order, the first failure ending the transfer.
FloppyOutcome transferToFloppy(const std::string& drive, const std::string& baseFolder,
                               const std::string& sourceFolder, const std::vector<std::string>& names);

}
