// A file descriptor with one owner, closed when the owner goes: a folder held
// for the *at calls, or a file opened once and judged by its descriptor.
#pragma once

namespace platform {

class HeldFd {
public:
    HeldFd() = default;
    explicit HeldFd(int fd) : m_fd(fd) {}
    ~HeldFd();
    HeldFd(HeldFd&& other) noexcept : m_fd(other.release()) {}
    HeldFd& operator=(HeldFd&& other) noexcept;
    HeldFd(const HeldFd&) = delete;
    HeldFd& operator=(const HeldFd&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Gives the descriptor up to the caller, who closes it; this holds none after.
    int release();

private:
    int m_fd = -1;
};

}
