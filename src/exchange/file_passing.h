// Passing table files on. Each file is copied beside its target and only then
// renamed over it (the store's copy), so a copy that breaks off leaves the old
// target whole and no cut-short file under the real name. A table the program
// holds open is checkpointed first, so the copy holds every posted row.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace exchange {

// nullopt once `target` holds the copy. The source is opened once through the walk
// (path_walk.h) and copied from that descriptor. Otherwise the message: "Cannot
// open file " and the source when it cannot be read, followed by why when it is a
// link the rule refuses, is no regular file or is no table of this program; the
// disk named full; the store's refusal of a table another program has open;
// "Cannot create file " and the target, and why (the system's words, or that its
// folder does not exist), when the copy cannot be written there for any other
// reason; or the refusal of a copy onto the source itself.
std::optional<std::string> passFile(const std::string& source, const std::string& target);

// Each name from `sourceFolder` into `targetFolder` under the same name, in order;
// the first failure ends it (files passed before it stay) and is returned.
std::optional<std::string> passFiles(const std::string& sourceFolder, const std::vector<std::string>& names,
                                     const std::string& targetFolder);

}
