// Waiting until a file, or a folder's list of names after a rename, is on disk:
// what a replacement written aside relies on before and after it takes its place.
#pragma once
#include <string>

namespace platform {

// False when the file or folder cannot be opened or the system refuses.
bool syncToDisk(const std::string& path);

}
