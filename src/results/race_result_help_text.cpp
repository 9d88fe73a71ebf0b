/*
 * Keeps the help wording as fixed sections and joins a section's lines into text for the screen.
 * The blank at the end of a line is a marker as well as spacing: shownText reads it to tell a
 * wrapped sentence from a finished line. Editing the wording therefore means keeping those blanks,
 * or a paragraph breaks in the middle.
 */
#include "race_result_help_text.h"

namespace results {

const std::vector<HelpSection>& raceResultHelp()
{
    // Built once on the first call and kept until the program ends, so the returned reference
    // stays valid for callers.
    static const std::vector<HelpSection> sections{
        {"Label1", "OverView", "Memo1",
         {"Here you can View and Print any Race that was already flown. Those races that were already ",
          "flown will have a 'Y' next to it.  You can prescribe how many places/positions to View/Print as ",
          "well as how many copies you would like printed."}},
        {"Label2", "Select  Race to View/Print", "Memo3",
         {"Select the race you would like to View/Print from the list of races.  These are the races you ",
          "have entred as being the Race program races for your organisation."}},
        {"Label3", "Enter the number of Places/Positions to View/Print", "Memo4",
         {"Once you have selected the race to View/Print, a window will come up asking you how many places ",
          "you want to View/Print.  This number has nothing to do with the calculation of Schemes and ",
          "Competitions but with the number you wish to View/Print.  All Members/Flyers that are not ",
          "included in the result for the number of places specified, will be shown at the bottom of the ",
          "result with the detail of their first bird clocked. Members/Flyers that have not clocked a bird ",
          "will not be shown."}},
        {"Label4", "Print Preview Window - Options available to you", "Memo5",
         {"When you click on the Printer icon with the spanner in it you will be provide you with two ",
          "options:",
          "",
          "1.  Number of Copies to Print",
          "If you change nothing, one copy will be printed when you click on the printer icon.  To change ",
          "the number, enter the number you wish to print.",
          "",
          "2. Print Range",
          "This enable you to select a) All  b)  Pages or c) Selection.  It will default to All but you may ",
          "make use of one ot the other options. Selection will only print that selection that you have ",
          "marked by highlighting your selection. The default All will provide a printout of that what is ",
          "presented on the screen",
          "",
          "The other options available to you like Zoom to Fit and going to the next, previous and last pages ",
          "you can play around with to see how they work."}},
    };
    return sections;
}

// Joins the lines in order, adding a line break after each line that does not end in a blank. For
// example "a ", "b", "" and "c" become "a b", an empty line, then "c".
std::string shownText(const std::vector<std::string>& lines)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += lines[i];
        // The last line gets no break. An empty line does get one, which makes the gap between
        // paragraphs, and testing for it first keeps back() from being called on an empty string.
        if (i + 1 < lines.size() && (lines[i].empty() || lines[i].back() != ' '))
            out += '\n';
    }
    return out;
}

}
