/*
 * Words the message a user gets about an organisation that can only be shown, and counts the
 * tables behind it. The caller judges the refusal first and passes it in with the count from
 * markedTables; shownOnlyText then joins why, what is refused and the way out, and adds the
 * waiting jobs. Whether the refusal lies with the place or with the tables decides how the first
 * two are worded. Nothing is written and no state is kept between calls.
 */
#include "shown_only.h"

#include "catalogue/catalogue_files_data.h"
#include "platform/ascii_case.h"
#include "platform/change_refusal_words.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/change_refusal.h"
#include "store/table.h"
#include "store/table_presence.h"

namespace organisation {

namespace {

// The size test keeps substr in range and leaves out a file named just ".db"; the extension counts
// in either case, so "FilesData.DB" is a table.
bool isTableFile(const std::string& name)
{
    return name.size() > 3 && platform::sameNoCase(std::string_view(name).substr(name.size() - 3), ".db");
}

// Only a mark on tables can be partial: a folder or disk that takes no write stops every table,
// whatever was counted. With 3 marked of 12 this is true; with 12 of 12, or the 0 of 0 of an empty
// count, it is false and the texts speak of all the tables.
bool inPart(platform::ChangeRefusal why, const MarkedTables& marked)
{
    return !platform::isPlaceRefusal(why) && marked.marked < marked.all;
}

std::string reasonText(const std::string& folder, platform::ChangeRefusal why, const MarkedTables& marked)
{
    if (why == platform::ChangeRefusal::None)
        return {};
    const std::string rest = inPart(why, marked)
        ? " A change to such a table is refused before anything is written, the others take changes, nothing new is "
          "made in its folder, and the tables the program fills as it works are made in a folder of its own, which "
          "goes when the organisation is left."
        : " Every change to it is refused before anything is written, nothing is made in its folder, and the tables "
          "the program fills as it works are made in a folder of its own, which goes when the organisation is left.";
    return shownOnlyWhyText(folder, why, marked) + rest + shownOnlyWayOutText(folder, why);
}

}

std::string shownOnlyWhyText(const std::string& folder, platform::ChangeRefusal why, const MarkedTables& marked)
{
    if (why == platform::ChangeRefusal::None)
        return {};
    const std::string state = platform::reasonText(why);
    if (platform::isPlaceRefusal(why)) {
        const std::string where = why == platform::ChangeRefusal::DiskReadOnly ? "it is " : "its folder is ";
        return "The organisation in " + folder + " can only be shown: " + where + state + ".";
    }
    if (!inPart(why, marked))
        return "The organisation in " + folder + " can only be shown: its tables are " + state + ".";
    // With 1 marked of 12 this reads "1 of its 12 tables is"; only the verb follows the count.
    return "The organisation in " + folder + " can only be shown in part: " + std::to_string(marked.marked) + " of its "
        + std::to_string(marked.all) + (marked.marked == 1 ? " tables is " : " tables are ") + state
        + ", among them its register of tables (FilesData.db).";
}

std::string shownOnlyWayOutText(const std::string& folder, platform::ChangeRefusal why)
{
    if (why == platform::ChangeRefusal::None)
        return {};
    // The register of tables stands for them all: the opening judged it first.
    return " To change it, "
        + platform::wayOutText(why, store::Table(folder, catalogue::kFilesDataTable).filePath(),
                               platform::Reach::Tables, "the organisation")
        + ", then open it again.";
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
        // The folder is judged before the file here, so in a folder that takes no write every
        // table would count as marked; the opening asks for the count only when the refusal is not
        // of the place.
        if (platform::fileChangeRefusal(platform::joinPath(folder, name)) != platform::ChangeRefusal::None)
            ++tables.marked;
    }
    return tables;
}

std::string shownOnlyText(const std::string& folder, platform::ChangeRefusal why, const MarkedTables& marked,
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
