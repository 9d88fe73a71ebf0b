// The start and the steps of a seccomp filter over one process's system calls,
// shared by the tests that refuse a call and those that hold one.
#pragma once
#include <cstddef>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <vector>

namespace testsupport {

#if defined(__x86_64__)
constexpr unsigned kFilterArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kFilterArch = AUDIT_ARCH_AARCH64;
#endif

constexpr unsigned short kFilterLoad = BPF_LD | BPF_W | BPF_ABS;

inline sock_filter filterStatement(unsigned short code, unsigned value)
{
    return BPF_STMT(code, value);
}

inline sock_filter filterJump(unsigned short code, unsigned value, unsigned char ifTrue, unsigned char ifFalse)
{
    return BPF_JUMP(code, value, ifTrue, ifFalse);
}

// Calls of another architecture's numbering pass; the call's number is loaded
// for the steps that follow.
inline std::vector<sock_filter> filterStart()
{
    return {
        filterStatement(kFilterLoad, offsetof(seccomp_data, arch)),
        filterJump(BPF_JMP | BPF_JEQ | BPF_K, kFilterArch, 1, 0),
        filterStatement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        filterStatement(kFilterLoad, offsetof(seccomp_data, nr)),
    };
}

}
