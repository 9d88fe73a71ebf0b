#include "tied_fork.h"

#include <QThreadPool>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace testsupport {

pid_t tiedFork()
{
    // Qt paints large areas on its pool's threads. A child gets none of them, but
    // the pool it copies still counts on those an earlier test started, so its
    // first painting would wait on them for ever: the pool lets them go first.
    QThreadPool::globalInstance()->waitForDone();
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have ended before the tie was made.
        if (::getppid() != parent)
            ::_exit(6);
    }
    return child;
}

}
