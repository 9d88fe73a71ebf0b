/*
 * Holds the wording of the clock window as constant tables, kept apart from the code that lays it
 * out. makeInstructionPanel turns one InstructionText into a panel, and makeHelpPanel walks the
 * help lines from first to last. The tables are function-local statics, built on first use and
 * then shared by reference, and their strings are literals, so the pointers stay good while the
 * program runs. An entry becomes one label without word wrap, so the line breaks on screen are the
 * ones chosen here.
 */
#include "clock_window_texts.h"

namespace clocks {

// An entry is found by its panel value, not by clock type: both DOS Tipes types share P::Tipes and
// both TauRIS types share P::Tauris. InstructionPanel::None has no entry, so a lookup for a type
// with that value must cope with finding nothing.
const std::vector<InstructionText>& instructionTexts()
{
    using P = InstructionPanel;
    // The fields are filled by position: panel, object name, Close button name, title, lines. The
    // first three strings are all plain char pointers, so swapping two of them still compiles. The
    // object names and button names differ from entry to entry, which lets a widget be told apart
    // by name.
    static const std::vector<InstructionText> texts{
        {P::Tipes,
         "TipesPanel",
         "BitBtn20",
         "Instructions on Tipes  Import",
         {"When the Tipes program  appear, enter the BreederNo for the Clock",
          "Ensure all Tipes program files is loaded both in C:\\Tipes and  the ",
          "directory where Pavorin.exe  is loaded. System must be C:\\Tipes",
          "If the Breeder must be added press F5 - this will create the Breeder",
          "and load all his birds in the program. Then you can proceed",
          "While in PC Mode goto Tipes/Read 1 and 2 Equipment "}},
        {P::TipesWindow,
         "TipesWindowPanel",
         "BitBtn24",
         "Instructions on Tipes Window Import",
         {"Ensure that the file is created in C:\\Tipes and that you use the Winspeed option to export",
          "If more than one race is flown you must rename the second and other races in Tipes",
          "Should you get a date error it means your date setting is wrong. Correct in Regional settings",
          "If the Breeder must be added press F5 - this will create the Breeder",
          "and load all his birds in the program. "}},
        {P::BriconOld,
         "BriconPanel",
         "BitBtn19",
         "Instructions on Bricon Import - Old",
         {"Go to Setup and then Readout Flightdata.  The clock must be in PC",
          "communication. Save the file in C:Bricon. If this directory does not exist",
          "please create it. The Race No must be 97 or 98 or 99"}},
        {P::Unikon,
         "UnikonPanel",
         "BitBtn21",
         "Instructions on Unikon  Import",
         {"When the Unicon program appear, go to  Race Information and",
          "then Save Race Data (\"Uni\" Style). The clock must be in PC mode.", "The file will be saved in C:\\Uni"}},
        {P::Tauris,
         "TaurisPanel",
         "BitBtn14",
         "Instructions on Tauris Import",
         {"Go to Communication and then Get Race Data (Terminal to PC) . Your ",
          "clock must be in PC mode. This saves it to your Hard Drive ",
          "If this does not work click on  Save to File which saves it to drive A:"}},
    };
    return texts;
}

// One sentence may run over two entries, as the first two do, so their order must be kept.
const std::vector<const char*>& allocationTexts()
{
    static const std::vector<const char*> texts{
        "All the races on your clock will be imported.  You must combine the Race No",
        "on your clock with the correct Race Name and Member/Flyer.",
        "Pavorin will then use this information to do the correct allocation",
    };
    return texts;
}

// A flag of true makes the line bold and is the only structure the guide has: two headings may
// follow each other, as "Connection of Clocks" and the clock names under it do, and both look
// alike.
const std::vector<HelpLine>& helpLines()
{
    // Step numbers are part of the text and a step may go on in unnumbered entries: step 4 takes
    // four lines. Inserting a step means renumbering the later ones by hand.
    static const std::vector<HelpLine> lines{
        {"General Procedures", true},
        {"1. You select your type of clock", false},
        {"2. You specify the race, member/flyer and Com port", false},
        {"3. Then you first 'Read Race Data from Clock'", false},
        {"This obtion reads the race data fram the clock to the PC", false},
        {"4. Thereafter you 'Interpet Race Data'", false},
        {"This option interpetes the raw data downloaded from the clock", false},
        {"into data that Pavorin can read", false},
        {"This information is displayed in the Grid", false},
        {"5.  Once this is done, connect the next clock and repeat", false},
        {"the procedure.", false},
        {"You can print the clock data of each member/flyer", false},
        {"at the end or as you download.", false},
        {"If the PC is not where you calculate race results,", false},
        {"you can copy the full file to Stiffy to Import.", false},
        {"Connection of Clocks", true},
        {"Tipes and Atis Benzing", true},
        {"Use a normal two female ended cable to connect the club unit", false},
        {"to the PC's Serial Port. Those provided with the clocks", false},
        {"For Express use the RED key to put clock in PC mode", false},
        {"Bricon", true},
        {"The two female ended cable must be a Null Modem cable", false},
        {"Use only RACE or VLUG for races on clock", false},
        {"Unicon", true},
        {"The cable must be:  1=nc, 2=3, 4=nc, 5+9=5+9, 6+7+8=nc", false},
    };
    return lines;
}

}
