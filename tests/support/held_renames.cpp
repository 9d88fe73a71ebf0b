/*
 * Forks a child that puts itself under a seccomp filter and then runs the work. A rename by the
 * work blocks in the kernel and is reported on a listener descriptor; a second thread of the child
 * receives it, runs the callback and tells the kernel to carry on. The parent waits first for word
 * that the filter stands, then for the child's exit.
 */
#include "held_renames.h"

#include "child_word.h"
#include "syscall_filter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testsupport {

namespace {

// The listener the held renames are told on, or -1 with errno.
int holdRenames()
{
    const std::vector<unsigned> renames{
#ifdef SYS_rename
        SYS_rename,
#endif
#ifdef SYS_renameat
        SYS_renameat,
#endif
        SYS_renameat2,
    };
    std::vector<sock_filter> program = filterStart();
    for (std::size_t i = 0; i < renames.size(); ++i) {
        // The offset counts from the next instruction and must land on the last one, past the
        // remaining comparisons and the allow: with three calls it is 3, 2, 1.
        const auto toHold = static_cast<unsigned char>(renames.size() - i);
        program.push_back(filterJump(BPF_JMP | BPF_JEQ | BPF_K, renames[i], toHold, 0));
    }
    program.push_back(filterStatement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    program.push_back(filterStatement(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF));
    const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    // Without this, an unprivileged process may not install a filter.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return -1;
    return static_cast<int>(
        ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &filter));
}

// Runs until the child ends; a rename it cannot answer stays held, and the test
// sees the child never end.
void answerRenames(int listener, const std::function<void(unsigned turn)>& meanwhile)
{
    for (unsigned turn = 0;; ++turn) {
        // The kernel refuses a receive buffer that is not zeroed, so each turn takes a fresh one.
        seccomp_notif held {};
        while (::ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, &held) != 0)
            if (errno != EINTR)
                return;
        // The renaming thread stays blocked until the answer below; a rename in here would wait
        // for this very thread.
        meanwhile(turn);
        seccomp_notif_resp goOn {};
        goOn.id = held.id;
        goOn.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
        if (::ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, &goOn) != 0)
            return;
    }
}

}

int runHoldingRenames(const std::function<int()>& work, const std::function<void(unsigned turn)>& meanwhile)
{
    ChildWord holding;
    const pid_t child = startChild(
        [&] {
            const int listener = holdRenames();
            if (listener < 0) {
                holding.fail(std::string("cannot hold renames: ") + std::strerror(errno));
                return 1;
            }
            // Started once the filter is in place, it is held by it too: it renames nothing.
            std::thread(answerRenames, listener, std::cref(meanwhile)).detach();
            holding.send();
            return work();
        },
        &holding);
    const std::string why = holding.wait(child);
    EXPECT_EQ(why, "");
    int status = 0;
    // Reaped even when the setup failed, so that no child is left over.
    if (::waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "the child holding renames could not be waited for: " << std::strerror(errno);
        return -1;
    }
    if (!why.empty())
        return -1;
    if (!WIFEXITED(status)) {
        ADD_FAILURE() << "the child holding renames ended by signal " << WTERMSIG(status);
        return -1;
    }
    return WEXITSTATUS(status);
}

}
