// The refusals of the main option window's label-buttons: some windows are of no
// use before members or races are on file. The rows are counted at the press.
#pragma once
#include <optional>
#include <string>

namespace app {

inline constexpr const char* membersFirstText = "First enter in Member/Flyer Register!";
inline constexpr const char* racesFirstText = "First enter in Race Program Races!";

enum class OptionNeeds {
    Members,            // `MembersList1` has a row
    RacesThenMembers,   // `RaceMap1` has a row, then `MembersList1`; only the first refusal counts
};

// The refusal text, or nothing when the label may open its window. `database` is
// the open organisation's alias or folder; engine errors propagate.
std::optional<std::string> optionRefusal(OptionNeeds needs, const std::string& database);

}
