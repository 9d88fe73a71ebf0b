// The race result picker's help: four headings, each over its block of lines. A
// line that ends in a blank runs on into the next one on screen; the print writes
// every line as it stands.
#pragma once
#include <string>
#include <vector>

namespace results {

struct HelpSection {
    const char* headingName;   // the heading label's object name
    const char* heading;
    const char* memoName;      // the text block's object name
    std::vector<std::string> lines;
};

const std::vector<HelpSection>& raceResultHelp();

// The lines as the screen shows them: a line ending in a blank joined to the next.
std::string shownText(const std::vector<std::string>& lines);

}
