// Which race names can name a race file: a file name in the organisation's
// folder that is none of the folder's own tables.
#include "race/race_file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An accepted name gives back no problem at all, and a refused one gives a text, so both outcomes
// come from the one optional. The last case shows that a table's name is refused as a whole name,
// not as the start of a longer one.
TEST(RaceFileName, Refusals)
{
    // Twenty-one letters of two bytes make 42 bytes, so accepting them shows that the limit of 21
    // counts letters.
    std::string twoByteLetters;
    for (int i = 0; i < 21; ++i)
        twoByteLetters += "\xC3\xA9";   // e acute
    // Pinned as a whole sentence, where the other refusals are matched on a fragment.
    const std::string fullstop = "The Race Name may not have a - . Fullstop - in it. Please correct";
    struct Case { const char* what; std::string name; bool refused; std::string mentions; };
    const Case cases[] = {
        {"an ordinary name", "Colesburg Open", false, ""},
        {"21 characters", std::string(21, 'R'), false, ""},
        {"22 characters", std::string(22, 'R'), true, "21"},
        {"21 letters of two bytes each", twoByteLetters, false, ""},
        {"empty", "", true, "empty"},
        {"blank", "   ", true, "empty"},
        {"a fullstop", "Beaufort W.", true, fullstop},
        {"a backslash", "A\\B", true, "\\"},
        {"a slash", "Kimberley 1/2", true, "/"},
        {"a colon", "Race:1", true, ":"},
        {"a semicolon", "Race;1", true, ";"},
        {"an opening bracket", "Race (1", true, "("},
        {"a closing bracket", "Race 1)", true, ")"},
        {"a tab", "Race\t1", true, "control character"},
        {"a catalogue table", "FixList", true, "FixList"},
        {"a catalogue table in other letters", "fixlist", true, "FixList"},
        {"the layout register", "FILESDATA", true, "FilesData"},
        {"a table name with more to it", "FixList Open", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto problem = race::raceFileNameProblem(c.name);
        ASSERT_EQ(problem.has_value(), c.refused);
        // The search minds case, so "fixlist" must bring back the table's own spelling, "FixList".
        if (problem) {
            EXPECT_NE(problem->find(c.mentions), std::string::npos) << *problem;
        }
    }
}

}
