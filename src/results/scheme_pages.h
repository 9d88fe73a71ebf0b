// The scheme result pages a scheme menu asks the export window for: the points
// page ("SchemeNor") over `PointTemp3`, the best birds ("BestBird1") over
// `BestTemp` and the one-bird average ("Best1") over `BestTemp1`, each an HTML
// page "<scheme>.htm" in the chosen folder, written aside like the race files.
#pragma once
#include "race/level.h"

#include <optional>
#include <string>

namespace results {

enum class SchemePageKind { None, Points, BestBirds, BirdAverage };

// "SchemeNor", "BestBird1", "Best1"; any other text asks for no page.
SchemePageKind schemePageKind(const std::string& text);

// What the scheme menu fills in before "Create File".
struct SchemePageRequest {
    SchemePageKind kind = SchemePageKind::None;
    std::string baseName;            // the scheme's name: the file's base name
    bool selectedRacesOnly = false;  // "Selected": only the scheme's own races get a column
    std::string pointsColumns;       // N: the last points column is "Points" + (N - 1)
    std::string title;               // the selected scheme's name as the page heads it
};

// Writes the page into `folder`. A problem (N that is no whole number, a file
// that cannot be written) comes back as the message to show; no page is left
// half written. Nothing is written for kind None. Engine errors propagate.
std::optional<std::string> writeSchemePage(const std::string& database, const std::string& folder,
                                           race::Level level, const SchemePageRequest& request);

}
