#include "refused_calls.h"

#include "syscall_filter.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <vector>

namespace testsupport {

std::string refuseCall(RefusedCall call)
{
    std::vector<sock_filter> program = filterStart();
    const auto refuse = [](int error) { return filterStatement(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | unsigned(error)); };
    switch (call) {
    case RefusedCall::Flock:
        program.push_back(filterJump(BPF_JMP | BPF_JEQ | BPF_K, SYS_flock, 0, 1));
        program.push_back(refuse(ENOLCK));
        break;
    case RefusedCall::Linkat:
        program.push_back(filterJump(BPF_JMP | BPF_JEQ | BPF_K, SYS_linkat, 0, 1));
        program.push_back(refuse(EPERM));
        break;
    case RefusedCall::UnnamedFiles:
        // The flags' low word: O_TMPFILE's own bit, without the O_DIRECTORY it carries.
        program.push_back(filterJump(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3));
        program.push_back(filterStatement(kFilterLoad, offsetof(seccomp_data, args) + 2 * sizeof(std::uint64_t)));
        program.push_back(filterJump(BPF_JMP | BPF_JSET | BPF_K, O_TMPFILE & ~O_DIRECTORY, 0, 1));
        program.push_back(refuse(EOPNOTSUPP));
        break;
    case RefusedCall::ExtendedAttributes:
        program.push_back(filterJump(BPF_JMP | BPF_JEQ | BPF_K, SYS_fsetxattr, 0, 1));
        program.push_back(refuse(EOPNOTSUPP));
        break;
    }
    program.push_back(filterStatement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return std::string("no new privileges: ") + std::strerror(errno);
    if (::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0)
        return std::string("seccomp: ") + std::strerror(errno);
    return "";
}

}
