// The alias under which the opening of an organisation registers its folder; the
// clock windows bind every table of the organisation through it.
#pragma once

namespace racecalc {

inline constexpr const char* organisationAlias = "Pavset1";

}
