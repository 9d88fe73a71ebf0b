/*
 * Supplies the wording of the calculation window's longer notes and panels as lists of lines, and
 * builds one message around a race name. The three lists are local statics made on the first call
 * and handed out by const reference, so callers share one copy that lasts until the program ends.
 * Sentences run on from one element to the next, so the order matters.
 */
#include "entry_texts.h"

namespace racecalc {

const std::array<const char*, 13>& calculationNotes()
{
    // The 13 is repeated in the return type and in the header. With fewer texts than that the code
    // would still compile, and the last elements would be null pointers.
    static const std::array<const char*, 13> lines = {
        "First you select a Race. Thereafter all actions will pertain to the selected Race. To change to ",
        "another race, select  Select New Races from the Select Options Window.",
        "Should you want to do any action whilst entering birds, go to the Select Options Window.",
        "PLEASE ONLY USE THE TAB KEY OR MOUSE TO MOVE TO ANOTHER FIELD!!!",
        "To get the velocity to change when you make changes to the bird clock time, move to the ",
        "Seconds column and press Tab. This then does the new speed calculation. ",
        "To make changes to Birds allready entered, click on the Bird in the race result and the  ",
        "detail for that bird will appear where you enter in new birds. At the same time all the birds ",
        "for that Member/Flyer will appear in the bottom window. To effect the changes you have  ",
        "made, click on the Seconds and then press TAB. This calcuate the speed AND WRITES",
        "THE NEW DETAIL TO THE RACE FILE!",
        "Birds with the same Ring/Band No, Letters and Year are over written. Whenever any of these ",
        "differs, a new record is written. PLEASE BE CONSISTANT!",
    };
    return lines;
}

const std::array<const char*, 4>& importPrompt()
{
    static const std::array<const char*, 4> lines = {
        "Start/Proceed importing the next",
        "Members Birds by pressing TAB ",
        "until you reach Clock variation",
        "Enter Clock Variation and press TAB",
    };
    return lines;
}

const std::array<const char*, 4>& importDone()
{
    static const std::array<const char*, 4> lines = {
        "All Electronic Clock Data Imported!",
        "All Clocks were taken as running  at",
        "Go to Change Clock Variation to correct",
        "the variation entered",
    };
    return lines;
}

std::string otherRaceShownText(const std::string& shownRace)
{
    // The name goes in as given, without quotes: "Upton 2" gives "The result shows the race Upton
    // 2 of the clock import."
    return "The result shows the race " + shownRace +
           " of the clock import. Switch to that race to change or delete its birds.";
}

}
