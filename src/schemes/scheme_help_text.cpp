/*
 * Holds the fixed texts of the scheme help and the factor by which the help window is scaled. Both
 * text functions build their list on the first call and afterwards hand out the same one by
 * reference, so nothing is copied and the references stay good until the program ends. The scale
 * depends on the screen width alone.
 */
#include "scheme_help_text.h"

namespace schemes {

const std::vector<HelpTopic>& schemeHelpTopics()
{
    // The strings of a topic are its display lines, so a sentence may run on into the next string
    // and their order matters. Keep the comma after every string: without it the compiler joins
    // two neighbours into one line. The figures quoted under "Points Counting Basis" agree with
    // the formulas in scheme_race.h and must be changed together with them: with 20 places,
    // position 3 gives 20 - 3 + 1 = 18 points and position 4 gives 17. Position 15 falls in group
    // (15 + 9) / 10 = 2, the positions 11 to 20.
    static const std::vector<HelpTopic> topics = {
        {"Gerneral Overview",
         {"Schemes and competitions add up points over the races of the season. Give every scheme a name, then",
          "answer the questions in the order they come. Every answer is kept at once. When the last answer is",
          "given, the scheme is calculated over all the races flown so far."}},
        {"Races - All or Selected",
         {"All Races: every race of the race program counts.",
          "Selected Races: click the races that must count in the list on the right, then Selection Completed."}},
        {"Members/Flyers - All or Selected",
         {"All Members/Flyers: every member takes part.",
          "Select Members: click the members. Position for Members only ranks the selected members among",
          "themselves. Only points if on Board gives them points only for birds within the normal number of",
          "places of the whole race."}},
        {"Birds - All, Selected or Group",
         {"All Birds, Selected Birds (click them in the bird register), a Bird Group such as yearlings or cocks,",
          "Nominated Birds (only birds nominated under the name you give) or the Best Bird of all birds or of a",
          "group."}},
        {"Points Counting Basis",
         {"Only 1st Bird Counts: only the first bird of each member earns points. Example: 20 places, the",
          "member's first bird is 3rd and gets 18 points; his other birds get nothing.",
          "Per 10 Positions: the first bird earns full points, the member's later birds the points you give",
          "for their group of 10 positions. Example: 2nd bird in 15th position gets the points of 11th to 20th.",
          "All Birds Count: every bird earns full points. Example: birds 1st and 4th of 20 places get 20 and 17.",
          "Special per Position: you give the points of every position yourself, for the",
          "first bird only or for all birds."}},
        {"Packaged Schemes",
         {"Packaged schemes have fixed rules: three Inter Club competitions, the Saplo rating, the CRPU and UPR",
          "awards and the UPR loft, ace and team competitions. Give the name, then choose the package."}},
        {"Change Schemes",
         {"A scheme cannot be changed. Recalculate All Schemes clears all scheme results and calculates every",
          "scheme again; Recalculate Selected Scheme does so for the scheme clicked in the list."}},
        {"Delete a Scheme",
         {"Click the scheme in the list and then Delete Scheme. The scheme and its results are removed at once,",
          "without a question."}},
        {"Progresive Pools",
         {"Enter the amounts of the pools, lowest first, for instance 2, 5 and 10, and the ratio for payouts,",
          "usually 10 to 1. Entering at a level means entering all the lower levels too. The winner is paid by",
          "the ratio on his level and all levels below it, then the next bird while money remains."}},
        {"Normal Pools",
         {"Enter the name of every pool, the amount to be paid to enter, and in P1st to P10th the percentage of",
          "the total pool paid to each place, without a per cent sign."}},
        {"Select Scheme Type - Bird Average Schemes",
         {"2 Bird Averages Scheme: the average of the member's first 2 birds; give the points of the winner.",
          "1 Bird Averages Scheme: the average of the first bird on distance and time clocked. A member who",
          "clocks no bird in one of the scheme's races is dropped. The highest average speed wins."}},
    };
    return topics;
}

const std::vector<std::string>& assistanceLines()
{
    // Four separate lines, independent of the topics above. As a local static the list is set up
    // once, and the language guarantees this even when two threads make the first call together.
    static const std::vector<std::string> lines = {
        "Complete a scheme even if you made a wrong choice, then delete it and create it again.",
        "Press TAB after typing the scheme name.",
        "Creating a scheme calculates it over all races flown so far.",
        "Recalculating clears all scheme data and calculates every scheme again.",
    };
    return lines;
}

}

namespace schemes {

// Both ends belong to the range: 651 and 809 give 0.96, while 650 and 810 give 1.0.
double schemeHelpScale(int screenWidth) { return screenWidth >= 651 && screenWidth <= 809 ? 0.96 : 1.0; }

}
