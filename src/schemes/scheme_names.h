// Naming a scheme or competition in the scheme window. The result rows keep only
// the first 30 characters of a name, so two names that agree on those would share
// their results: such a name is refused as already used, like the reserved names.
#pragma once
#include "store/append_rows.h"

#include <optional>
#include <string>

namespace schemes {

inline constexpr const char* nameUsedText = "Scheme Name Aready Used";

// A name of blanks is an empty name.
std::string typedSchemeName(const std::string& text);

// "Scheme Name Aready Used" when the register holds the name, a name with the same
// first 30 characters, or the name is reserved; nothing otherwise.
std::optional<std::string> nameRefusal(const std::string& database, const std::string& name);

// Appends the scheme's row with only its name, posted.
void addSchemeRow(const std::string& database, const std::string& name);
bool schemeExists(const std::string& database, const std::string& name);

// Writes the fields into the scheme's row and posts it; false (nothing written)
// when the register has no row of that name.
bool editSchemeRow(const std::string& database, const std::string& name, const store::FieldValues& values);

// One field of the scheme's row; empty without the row.
std::string schemeField(const std::string& database, const std::string& name, const std::string& field);

}
