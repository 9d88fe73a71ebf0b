#include "tied_fork.h"

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace testsupport {

pid_t tiedFork()
{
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
