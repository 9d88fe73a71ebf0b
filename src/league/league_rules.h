// The league's rules as the viewer shows them. Text only: the computation is the
// REDEV step's, and it applies none of the limits these rules mention.
#pragma once
#include <string>
#include <vector>

namespace league {

// The rule items in order, as written; an item may run over two lines.
const std::vector<std::string>& leagueRules();
// The items one below the other with an empty line between each two.
std::string leagueRulesText();

}
