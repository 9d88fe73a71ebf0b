// How messages name a table, in one place for every file of the store that
// words a message about one.
#pragma once
#include <string>

namespace store {

// The table's path, the one given, not a copy (every value written or read may
// need it for a message).
inline const std::string& tableLabel(const std::string& path)
{
    return path;
}

}
