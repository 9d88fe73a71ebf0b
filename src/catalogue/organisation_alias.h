// The alias under which the opening of an organisation registers its folder for
// the run: the windows of every subsystem bind the organisation's tables through it.
#pragma once

namespace catalogue {

inline constexpr const char* organisationAlias = "Pavset1";

}
