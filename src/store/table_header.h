// What tells a table file of this program from any other file: the first bytes
// of an SQLite database and the application id every table is born with. Read
// before SQLite or a link is trusted with a file, so nothing else is ever
// written as a table.
#pragma once
#include <cstdint>
#include <string>

namespace store {

// "PVN1" in the file header tells our table files from any other database.
inline constexpr std::uint32_t kTableApplicationId = 0x50564E31;

// True when the file at `path` (a link followed) is a table of this program.
// Else false, with `why` (when given) "Cannot open file", "Not a table file" or
// "Not a table file of this program". Reads the header alone; writes nothing.
bool isOurTableFile(const std::string& path, std::string* why = nullptr);
// The same of the file open as `fd`, read from its start without moving its offset.
bool isOurTableFile(int fd, std::string* why = nullptr);

}
