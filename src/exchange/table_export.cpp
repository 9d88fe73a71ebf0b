#include "table_export.h"

#include "file_passing.h"
#include "race_file_entry.h"

#include <filesystem>

namespace exchange {

namespace {

bool sameFolder(const std::string& a, const std::string& b)
{
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

}

ExportOutcome exportTables(const ExportRequest& request)
{
    ExportOutcome outcome;
    if (sameFolder(request.sourceFolder, request.targetFolder)) {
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
