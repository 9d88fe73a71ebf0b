// Taking an open file's bytes to its end: the one read loop the program's own
// readers share, so a signal that breaks a read off never ends it early.
#pragma once
#include <string>

namespace platform {

// Appends every byte from the file's offset to its end to `bytes`. False, with
// errno set and what was read kept, when the system refuses a read.
bool readAll(int fd, std::string& bytes);

}
