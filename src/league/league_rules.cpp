/*
 * Holds the rule texts and joins them into one block for display. The wording is shown to users as
 * it stands, and no number in it feeds a calculation, so changing a rule here changes no total.
 */
#include "league_rules.h"

namespace league {

const std::vector<std::string>& leagueRules()
{
    // Built on the first call and kept for the run, so the returned reference stays valid.
    static const std::vector<std::string> rules{
        "This is a competition on Club level only and are based on the Olimpiade Co-efficient rules.",
        "There will be 4 categories:",
        "1.  Category A - Short Distance (100 to 400 km)  -  Birds must score/perform in 5 races during the season",
        "2. Category B - Middle Distance (300 to 600 km)  - Birds must score/perform in 4 races during the season",
        "3. Category C - Long Distance (500+ km) - Birds must score/perform in 4 races during the season",
        "4. Category D - All Distances - The best twee scores/performances brom the above categories will be taken.",
        "Should a bird score/perfrom in more than the stipulated number, the bird's best scores will be used.",
        "General Rules:",
        "1.  The formula to calculate the co-efficient will be:  1000 X Club Position / Number of birds in race.",
        "2.  The bird must be in the top 20% to obtain a coefficient point.",
        "3. A minimum of 5 members per race, minimum 100 birds, and the maximum you can divide by is 5000.",
        "4 . At the end of the season the Club Race Secretary can print the best birds in each category and mail "
        "these \nresults to REDEV",
        "5. The printed result must be certified by the Chairman and Race Secretary",
        "These rules will be finalised in later releases of Pavorin.",
    };
    return rules;
}

std::string leagueRulesText()
{
    std::string text;
    // The separator goes before an item and only once there is text, so the block neither starts
    // nor ends with empty lines: items A and B give A, an empty line, B.
    for (const auto& rule : leagueRules())
        text += (text.empty() ? "" : "\n\n") + rule;
    return text;
}

}
