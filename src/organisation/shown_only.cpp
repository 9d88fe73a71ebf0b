#include "shown_only.h"

#include "platform/ascii_case.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/change_refusal.h"
#include "store/table_presence.h"

namespace organisation {

namespace {

bool isTableFile(const std::string& name)
{
    return name.size() > 3 && platform::sameNoCase(std::string_view(name).substr(name.size() - 3), ".db");
}

std::string reasonText(const std::string& folder, store::ReadOnlyPlace why, const MarkedTables& marked)
{
    const std::string refused = " Every change to it is refused before anything is written, nothing is made "
                                "in its folder, and the tables the program fills as it works are made in a "
                                "folder of its own, which goes when the organisation is left.";
    switch (why) {
    case store::ReadOnlyPlace::Folder:
    case store::ReadOnlyPlace::FolderNotPermitted:
        return "The organisation in " + folder + " can only be shown: its folder is read-only for this user." + refused
            + " To change it, make the folder and its tables writable (chmod -R u+w on the folder, as its owner), or "
              "copy the organisation to a folder this user may write, then open it again.";
    case store::ReadOnlyPlace::Disk:
        return "The organisation in " + folder + " can only be shown: it is on a disk that is read-only (mounted "
               "read-only or write-protected)." + refused
            + " To change it, mount the disk for writing or take off its write protection, or copy the organisation "
              "to a writable disk, then open it again.";
    case store::ReadOnlyPlace::MarkedByMode:
    case store::ReadOnlyPlace::MarkedByAttribute:
    case store::ReadOnlyPlace::NotPermitted: {
        const std::string wayOut = why == store::ReadOnlyPlace::MarkedByMode
            ? " To change it, make its tables writable (chmod u+w *.db in its folder, as their owner), then open it "
              "again."
            : why == store::ReadOnlyPlace::MarkedByAttribute
            ? " To change it, clear the Read-only attribute of its tables in their Properties under Windows, or copy "
              "the organisation to a folder on another disk, then open it again."
            : " To change it, their owner or root can let this user write them (chmod g+w *.db in its folder, for a "
              "group this user is in), or copy the organisation to a folder this user may write, then open it again.";
        const std::string state = why == store::ReadOnlyPlace::NotPermitted ? "not writable for this user"
                                                                             : "marked read-only";
        if (marked.marked >= marked.all)
            return "The organisation in " + folder + " can only be shown: its tables are " + state + "." + refused
                + wayOut;
        return "The organisation in " + folder + " can only be shown in part: " + std::to_string(marked.marked)
            + " of its " + std::to_string(marked.all) + (marked.marked == 1 ? " tables is " : " tables are ")
            + state + ", among them its register of tables (FilesData.db). A change to such a "
              "table is refused before anything is written, the others take changes, nothing new is made in its "
              "folder, and the tables the program fills as it works are made in a folder of its own, which goes "
              "when the organisation is left."
            + wayOut;
    }
    case store::ReadOnlyPlace::Writable:
        break;
    }
    return {};
}

}

MarkedTables markedTables(const std::string& folder)
{
    MarkedTables tables;
    for (const std::string& name : platform::folderEntries(folder)) {
        // A name that leads to no file (a link to a stick not plugged in) is no
        // table that takes changes: the opening names it.
        if (!isTableFile(name) || !store::fileThere(platform::joinPath(folder, name)))
            continue;
        ++tables.all;
        if (platform::fileChangeRefusal(platform::joinPath(folder, name)) != platform::ChangeRefusal::None)
            ++tables.marked;
    }
    return tables;
}

std::string shownOnlyText(const std::string& folder, store::ReadOnlyPlace why, const MarkedTables& marked,
                          const std::vector<std::string>& waitingJobs)
{
    std::string text = reasonText(folder, why, marked);
    if (waitingJobs.empty())
        return text;
    text += "\n\nThe program stopped before these jobs had ended in this organisation, and they cannot be undone "
            "while it can only be shown, so what it shows may hold part of them. Each is undone at the first opening "
            "once the organisation can be written:";
    for (const std::string& job : waitingJobs)
        text += "\n" + (job.empty() ? std::string("(its name cannot be read)") : job);
    return text;
}

}
