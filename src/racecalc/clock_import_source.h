// Where the clock import reads its clock rows: the organisation's own clock table,
// or the one another computer's clock data window copied into a chosen folder,
// reached through the alias `Pavset2`. The alias is registered anew for the
// folder at each such import and stays until the next one or the program's end.
#pragma once
#include <string>

namespace racecalc {

inline constexpr const char* otherSourceAlias = "Pavset2";
inline constexpr const char* errorCreatingAlias = "Error creating Alias";

// Deletes any registration of `Pavset2`, makes the folder when it is missing (a
// failure is passed over: opening the clock table there then says what is
// wrong) and registers `Pavset2` for it. False when the registration is refused
// (no folder named).
bool registerOtherSource(const std::string& folder);

}
