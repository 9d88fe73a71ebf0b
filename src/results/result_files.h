// The race result files: the rows the last result report left in `RaceTemp`,
// written in sheet order to "<race>.txt", "<race>.csv" and "<race>.htm" in a
// chosen folder, as 8-bit Windows-1252 text with CR LF. Each file is written
// aside and takes its place only when whole.
#pragma once
#include "export_rows.h"
#include "race/level.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace results {

// A race result's rows as the files write them, read before a separate page
// takes the sheet's place, so that the files hold the result and then the page.
struct KeptResult {
    std::string release;   // the first row's release date and time, or empty
    std::vector<ExportSource> rows;
};

// The sheet's rows in append order. Engine errors propagate.
KeptResult keepResultSheet(const std::string& database);

struct RaceFilesRequest {
    std::string database;   // the organisation's alias or folder
    std::string folder;     // where the files go
    std::string raceName;   // base name of the files and title
    race::Level level = race::Level::Club;
    bool text = false, csv = false, html = false;
    const KeptResult* before = nullptr;   // rows written ahead of the sheet's; their release heads the files
};

struct RaceFilesOutcome {
    std::int64_t rows = 0;                  // sheet rows written
    std::optional<std::string> problem;     // a file that could not be written, named; the others stand
};

// The name a race or scheme name takes as a file: \ / : * ? " < > | and control
// characters become "_", so the file stays in the chosen folder.
std::string safeFileName(const std::string& name);

// Writes the chosen files; `rowDone` hears the running count. Nothing chosen:
// nothing written. Engine errors propagate.
RaceFilesOutcome writeRaceFiles(const RaceFilesRequest& request, const std::function<void(std::int64_t)>& rowDone);

}
