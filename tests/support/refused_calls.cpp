#include "refused_calls.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <vector>

namespace testsupport {

namespace {

#if defined(__x86_64__)
constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#endif

constexpr unsigned short kLoad = BPF_LD | BPF_W | BPF_ABS;

sock_filter statement(unsigned short code, unsigned value)
{
    return BPF_STMT(code, value);
}

sock_filter jump(unsigned short code, unsigned value, unsigned char ifTrue, unsigned char ifFalse)
{
    return BPF_JUMP(code, value, ifTrue, ifFalse);
}

}

std::string refuseCall(RefusedCall call)
{
    const unsigned allow = SECCOMP_RET_ALLOW;
    std::vector<sock_filter> program{
        statement(kLoad, offsetof(seccomp_data, arch)),
        jump(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
        statement(BPF_RET | BPF_K, allow),
        statement(kLoad, offsetof(seccomp_data, nr)),
    };
    const auto refuse = [](int error) { return statement(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | unsigned(error)); };
    switch (call) {
    case RefusedCall::Flock:
        program.push_back(jump(BPF_JMP | BPF_JEQ | BPF_K, SYS_flock, 0, 1));
        program.push_back(refuse(ENOLCK));
        break;
    case RefusedCall::Linkat:
        program.push_back(jump(BPF_JMP | BPF_JEQ | BPF_K, SYS_linkat, 0, 1));
        program.push_back(refuse(EPERM));
        break;
    case RefusedCall::UnnamedFiles:
        // The flags' low word: O_TMPFILE's own bit, without the O_DIRECTORY it carries.
        program.push_back(jump(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3));
        program.push_back(statement(kLoad, offsetof(seccomp_data, args) + 2 * sizeof(std::uint64_t)));
        program.push_back(jump(BPF_JMP | BPF_JSET | BPF_K, O_TMPFILE & ~O_DIRECTORY, 0, 1));
        program.push_back(refuse(EOPNOTSUPP));
        break;
    case RefusedCall::ExtendedAttributes:
        program.push_back(jump(BPF_JMP | BPF_JEQ | BPF_K, SYS_fsetxattr, 0, 1));
        program.push_back(refuse(EOPNOTSUPP));
        break;
    }
    program.push_back(statement(BPF_RET | BPF_K, allow));
    const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return std::string("no new privileges: ") + std::strerror(errno);
    if (::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0)
        return std::string("seccomp: ") + std::strerror(errno);
    return "";
}

}
