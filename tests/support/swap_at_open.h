// Another member's program that lays a swap in a folder at every file opened in
// it, as fast as the kernel tells it, and a count of its swaps that landed,
// kept where the test reads it.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/types.h>

namespace testsupport {

// A count a child keeps in memory shared with the test.
class SharedCount {
public:
    SharedCount();
    ~SharedCount();
    SharedCount(const SharedCount&) = delete;
    SharedCount& operator=(const SharedCount&) = delete;
    void add();
    int value() const;

private:
    int* m_count;
};

// A child that runs `swap` once at every file opened in `watched` (inotify's
// IN_OPEN), until stopSwapping; as the club's member `member` (club_users.h)
// when given, else as this user. It is watching before this returns; -1 when it
// could not watch, the test failed with why.
pid_t swapAtEveryOpen(const std::filesystem::path& watched, const std::function<void(unsigned turn)>& swap,
    std::optional<uid_t> member = std::nullopt);

void stopSwapping(pid_t swapper);

}
