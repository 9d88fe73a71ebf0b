// A save over an earlier file, tried on a small disk at every room from none up
// past what the new file needs: at each, the file under its name must be the
// earlier one or the new one, whole, nothing may be left beside it, and a save
// that failed must have been told with the disk named full.
#pragma once
#include "small_disk.h"

#include <cstdint>
#include <functional>
#include <string>

namespace testsupport {

struct Replacement {
    std::string name;      // the file's name on the disk
    std::string earlier;   // the earlier file's bytes, laid under the name before each save
    std::string wanted;    // the new file's bytes, as a save with room writes them
    // Runs in the child, on the small disk: "" when saved, else what the user is told.
    std::function<std::string(const std::string& path)> save;
    // What of a file's bytes must match `wanted`: all of them, unless the file
    // dates itself.
    std::function<std::string(const std::string& bytes)> compared = [](const std::string& bytes) { return bytes; };
};

// Runs the sweep on a small disk of `diskSize` bytes, the room from none up to two
// steps past the new file's size in steps of an eighth of it (whole pages). The
// account has a letter a room, in order: 'E' where the earlier file stayed and
// the failure was told with the disk named full, 'N' where the new file took its
// place and nothing was told. A room where anything else happened ends the
// account with what it was: a sound save reads "E...EN...N".
SmallDiskRun sweepReplacement(std::uintmax_t diskSize, const Replacement& replacement);

}
