// The fixed texts of the clock data window: the instruction panel of each clock
// type, the allocation panel's explanation and the help guide, line by line.
#pragma once
#include "clock_types.h"

#include <vector>

namespace clocks {

struct InstructionText {
    InstructionPanel panel;
    const char* objectName;    // the panel
    const char* closeButton;   // its "Close" button
    const char* title;
    std::vector<const char*> lines;
};

const std::vector<InstructionText>& instructionTexts();

// The allocation panel's lines under "Importing" and the clock's name.
const std::vector<const char*>& allocationTexts();

struct HelpLine {
    const char* text;
    bool heading;
};

const std::vector<HelpLine>& helpLines();

}
