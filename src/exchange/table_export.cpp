/*
 * Goes through the boxes in index order, resolves each ticked one to a single file name and hands
 * it to `passFiles` one file at a time. A race that cannot be resolved only adds a message, while
 * a failed copy ends the run at once with `completed` still false.
 */
#include "table_export.h"

#include "file_passing.h"
#include "race_file_entry.h"

#include "platform/folders.h"

namespace exchange {

ExportOutcome exportTables(const ExportRequest& request)
{
    ExportOutcome outcome;
    if (platform::sameEntry(request.sourceFolder, request.targetFolder)) {
        outcome.messages.push_back(ownFolderText);
        return outcome;
    }
    for (int box = 0; box < kExportBoxes; ++box) {
        if (!request.ticked[box])
            continue;
        std::string file;
        if (box == kRaceBox) {
            if (request.race.empty()) {
                outcome.messages.push_back(noRaceText);
                continue;
            }
            // The entry holds either a file name or a refusal with its own message, so the
            // `std::get` further down is reached only with a name.
            auto entry = raceFileEntry(request.race);
            if (auto* refused = std::get_if<RefusedRace>(&entry)) {
                outcome.messages.push_back(refused->message);
                continue;
            }
            file = std::get<std::string>(entry);
        } else {
            file = exportBoxes[box].file;
        }
        if (auto failure = passFiles(request.sourceFolder, {file}, request.targetFolder)) {
            outcome.messages.push_back(*failure);
            return outcome;
        }
    }
    outcome.messages.push_back(exportDoneText);
    outcome.completed = true;
    return outcome;
}

}
