/*
 * Runs a callback in a child process as inotify reports files opened in a watched folder, and
 * offers a counter that both processes can reach. The child sends word once its watch is in place,
 * and swapAtEveryOpen waits for that word, so opens made after it returns are noticed. The caller
 * ends the child by passing the returned pid to stopSwapping, which kills and reaps it.
 */
#include "swap_at_open.h"

#include "child_word.h"
#include "free_ids.h"

#include <gtest/gtest.h>

#include <csignal>
#include <grp.h>
#include <string>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// The mapping stays shared across a fork only if it exists by then, so make the count before
// starting the child.
SharedCount::SharedCount()
    : m_count(
        static_cast<int*>(::mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0)))
{
    *m_count = 0;
}

SharedCount::~SharedCount()
{
    ::munmap(m_count, sizeof(int));
}

void SharedCount::add()
{
    __atomic_add_fetch(m_count, 1, __ATOMIC_RELAXED);
}

int SharedCount::value() const
{
    return __atomic_load_n(m_count, __ATOMIC_RELAXED);
}

pid_t swapAtEveryOpen(
    const std::filesystem::path& watched, const std::function<void(unsigned turn)>& swap, std::optional<uid_t> member)
{
    ChildWord watching;
    const pid_t child = startChild(
        [&] {
            ::alarm(600);   // the tie to the test ends it first; this only bounds a stray one
            if (member) {
                const gid_t groups[] = {static_cast<gid_t>(*member), kClubGroup};
                // Groups and group id go first: once setuid has given up root, the kernel would
                // refuse both.
                if (::setgroups(2, groups) != 0 || ::setgid(static_cast<gid_t>(*member)) != 0
                    || ::setuid(*member) != 0) {
                    watching.fail("cannot become user " + std::to_string(*member));
                    return 1;
                }
            }
            const int events = ::inotify_init1(IN_CLOEXEC);
            if (events < 0 || ::inotify_add_watch(events, watched.c_str(), IN_OPEN) < 0) {
                watching.fail("cannot watch " + watched.string());
                return 1;
            }
            watching.send();
            alignas(inotify_event) char buffer[4096];
            for (unsigned turn = 0;; ++turn) {
                if (::read(events, buffer, sizeof buffer) <= 0)
                    return 1;
                swap(turn);
            }
        },
        &watching);
    const std::string why = watching.wait(child);
    EXPECT_EQ(why, "");
    if (why.empty())
        return child;
    stopSwapping(child);
    return -1;
}

void stopSwapping(pid_t swapper)
{
    // A pid of -1 would make kill signal every process it may reach, and 0 the test's own process
    // group.
    if (swapper <= 0)
        return;
    ::kill(swapper, SIGKILL);
    ::waitpid(swapper, nullptr, 0);
}

}
