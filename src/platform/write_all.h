// Handing bytes to an open file whole: the one write loop the program's own file
// writers share, so a signal that breaks a write off never loses the rest.
#pragma once
#include <cstddef>

namespace platform {

// Writes every byte, going on after an interrupted or partial write. False, with
// errno set, when the system refuses one (ENOSPC on a full disk); a write that
// takes nothing without saying why is told as EIO.
bool writeAll(int fd, const char* data, std::size_t size);

}
