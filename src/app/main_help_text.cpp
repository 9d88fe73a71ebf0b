/*
 * Builds the help text of the main option window from a fixed list of paragraphs, joined into one
 * string.
 */
#include "main_help_text.h"

#include <QStringList>

namespace app {

// The list is built once, at the first call, and kept; the joined string is made anew for each
// caller, who may change it freely.
QString mainHelpText()
{
    // Each entry is one paragraph, however many source lines it covers. The adjacent literals
    // within an entry are joined as they stand, so every piece but the last ends with a blank;
    // without it "clock birds." and "The program" would run together. An empty `QString()` is the
    // blank line between sections, and a heading in capitals is an entry of its own. Window names
    // such as "Calculate Races" and "Correct Currupt Index" are spelt as the captions in
    // `optionLabels`, so a caption changed there needs the same change here for the user to find
    // it.
    static const QStringList lines{
        QStringLiteral("DATE AND TIME"),
        QStringLiteral("Set the computer's date and clock correctly before you enter races or clock birds. "
                       "The program writes dates as month/day/year (MM/DD/YYYY) and times as hours, minutes "
                       "and seconds (hh:mm:ss), whatever the desktop's regional settings say. Release and "
                       "clocking times are worked out from these values, so a wrong date on the computer "
                       "gives wrong velocities."),
        QString(),
        QStringLiteral("THE FOUR LEVELS"),
        QStringLiteral("Club: a single club keeps its members, birds, races and results."),
        QStringLiteral("Division / Section: combines the results of several clubs."),
        QStringLiteral("Union / Federation: combines the results of its clubs, from the clubs' own race files "
                       "or from a division's, which carries each club's birds with the club's name."),
        QStringLiteral("Combine: combines the results of several unions or federations."),
        QStringLiteral("Each organisation has its own folder with all of its tables. The higher levels match "
                       "the organisations below them by name, so spell every club or federation name exactly "
                       "as that organisation spells it."),
        QString(),
        QStringLiteral("THE MAIN WINDOW"),
        QStringLiteral("Click on the wording of a level to add an organisation of that level. Pick an "
                       "organisation in its level's list to open it. Choose the country before adding an "
                       "organisation: it decides the provinces the new organisation gets."),
        QString(),
        QStringLiteral("THIS WINDOW"),
        QStringLiteral("The first time an organisation is opened you are asked for its fixed information and, "
                       "above club level, for the names of its member clubs or federations. Fill them in "
                       "completely: the rest of the program reads them. They can be changed later under "
                       "Fixed Information."),
        QStringLiteral("The name at the top is the organisation that is open; the folder at the bottom holds "
                       "its tables. Exit closes every window of the organisation and returns to the main "
                       "window, where another organisation can be opened."),
        QString(),
        QStringLiteral("THE WORKING WINDOWS"),
        QStringLiteral("Start with the Member/Flyer Register and the Race Program: distances, bird "
                       "registration, race calculation and schemes need members and races on file. Then "
                       "enter the distances, register the birds and basket them for each race."),
        QStringLiteral("After a race, Calculate Races takes the clocked birds; Race Results and Printing "
                       "Reports show and print the results; Schemes and Competitions add up points over the "
                       "season."),
        QStringLiteral("E-Mail Files, Export and Import carry tables between organisations, for example the "
                       "race results of the clubs to their federation."),
        QStringLiteral("New Season - Clear Data empties the season's tables. Correct Currupt Index rebuilds a "
                       "damaged table; use it straight after starting the program, before anything else."),
    };
    // The newline goes between entries only, so the text does not end with one. An empty entry
    // yields two in a row: "wrong velocities.", a blank line, then "THE FOUR LEVELS".
    return lines.join(u'\n');
}

}
