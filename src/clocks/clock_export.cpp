/*
 * Joins the clock table's file name to both folders, refuses when the two paths are one entry, and
 * otherwise leaves the copying to the store; a returned text is the refusal, while a failed copy
 * leaves as an exception.
 */
#include "clock_export.h"

#include "platform/folders.h"
#include "platform/paths.h"
#include "store/engine.h"

namespace clocks {

std::string sameClockFileText(const std::string& path)
{
    return "The clock data was not copied: the source and the destination are one file.\nFile: " + path;
}

std::optional<std::string> exportClockTable(const std::string& organisationFolder, const std::string& targetFolder)
{
    const std::string source = platform::pathNoCase(organisationFolder, clockTableFile);
    const std::string target = platform::joinPath(targetFolder, clockTableFile);
    // The store passes over a copy onto its own file without a word.
    if (platform::sameEntry(source, target))
        return sameClockFileText(source);
    store::copyTableFile(source, target);
    return std::nullopt;
}

}
