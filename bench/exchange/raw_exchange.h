// The baseline of passing files on: each table file held open in plain SQLite,
// checkpointed, then copied with a 1 MiB buffer beside its target, synced and
// renamed over it.
#pragma once
#include <string>
#include <vector>

struct sqlite3;

namespace bench {

class RawExchange {
public:
    // Opens every file of `names` in `folder` (WAL, as the store keeps them).
    RawExchange(const std::string& folder, const std::vector<std::string>& names);
    ~RawExchange();
    RawExchange(const RawExchange&) = delete;
    RawExchange& operator=(const RawExchange&) = delete;

    // Checkpoints and copies every file into `target`; the number copied.
    int passOn(const std::string& target) const;
    // Removes the regular files of `target`, then passes every file on into it.
    int stage(const std::string& target) const;

private:
    std::string m_folder;
    std::vector<std::string> m_names;
    std::vector<sqlite3*> m_open;
};

}
