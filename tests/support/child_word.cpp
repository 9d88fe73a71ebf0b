/*
 * Passes one outcome between two processes as a four-byte length followed by that many bytes of
 * reason, where length 0 means success. Sending and failing share one writer; the waiting side
 * reads the length, then the text, and turns each way the reading can break into a message. The
 * object must be made before the fork so that both processes hold the pipe. Once a side has
 * waited, its write end is gone, and sending from it would end that process.
 */
#include "child_word.h"

#include "tied_fork.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Within one pipe write, so a word is never split by another writer's.
constexpr std::size_t kLongestReason = 4000;

// For "abc" this writes the length 3 and then the text, 7 bytes in one call. The longest word is
// 4004 bytes, under the 4096 that Linux writes to a pipe unsplit. If the word cannot be written
// whole, the process exits at once with 6.
void writeWord(int fd, const std::string& reason)
{
    const std::string text = reason.substr(0, kLongestReason);
    const auto size = static_cast<std::uint32_t>(text.size());
    std::string word(reinterpret_cast<const char*>(&size), sizeof size);
    word += text;
    if (fd < 0 || ::write(fd, word.data(), word.size()) != static_cast<ssize_t>(word.size()))
        ::_exit(6);
}

// The two early ends are kept apart because an end before the length means a silent sender, and
// one inside it a broken word.
enum class Read { Whole, EndBeforeAny, EndWithin, Failed };

// Reads `size` bytes, a read the process's signal handler broke off asked again.
Read readAll(int fd, void* to, std::size_t size)
{
    auto* at = static_cast<char*>(to);
    std::size_t got = 0;
    // A pipe may hand over fewer bytes than asked, hence the loop. Size 0 skips it and gives
    // Whole, which is how an empty reason gets through.
    while (got < size) {
        const ssize_t n = ::read(fd, at + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Read::Failed;
        if (n == 0)
            return got == 0 ? Read::EndBeforeAny : Read::EndWithin;
        got += static_cast<std::size_t>(n);
    }
    return Read::Whole;
}

std::string readFailure()
{
    return std::string("the word could not be read: ") + std::strerror(errno);
}

std::string howItEnded(pid_t sender)
{
    if (sender <= 0)
        return "the other side ended without a word";
    siginfo_t info{};
    // The pipe can end a moment before the child has finished exiting, so this blocks until it
    // has; WNOWAIT keeps its status for the caller's own wait.
    if (::waitid(P_PID, static_cast<id_t>(sender), &info, WEXITED | WNOWAIT) != 0)
        return "the child ended without a word";
    if (info.si_code == CLD_EXITED)
        return "the child ended without a word: it exited with " + std::to_string(info.si_status);
    return "the child ended without a word: it was killed by signal " + std::to_string(info.si_status);
}

}

ChildWord::ChildWord()
{
    if (::pipe2(m_fds, O_CLOEXEC) != 0)
        m_fds[0] = m_fds[1] = -1;
}

ChildWord::~ChildWord()
{
    for (const int fd : m_fds)
        if (fd >= 0)
            ::close(fd);
}

void ChildWord::send() const
{
    writeWord(m_fds[1], "");
}

void ChildWord::fail(const std::string& reason) const
{
    // An empty reason would be read as success, so it is replaced.
    writeWord(m_fds[1], reason.empty() ? "it failed without saying why" : reason);
}

std::string ChildWord::wait(pid_t sender)
{
    if (m_fds[0] < 0)
        return "no pipe for the word";
    if (m_fds[1] >= 0) {
        ::close(m_fds[1]);
        // Marked as closed so that neither the destructor nor a second wait closes the number
        // again.
        m_fds[1] = -1;
    }
    std::uint32_t size = 0;
    switch (readAll(m_fds[0], &size, sizeof size)) {
    case Read::EndBeforeAny:
        return howItEnded(sender);
    case Read::Failed:
        return readFailure();
    case Read::EndWithin:
        return "the word was cut short";
    case Read::Whole:
        break;
    }
    // writeWord never sends a longer length, so this one is not used to size the buffer.
    if (size > kLongestReason)
        return "the word was cut short";
    std::string reason(size, '\0');
    switch (readAll(m_fds[0], reason.data(), reason.size())) {
    case Read::Failed:
        return readFailure();
    case Read::EndBeforeAny:
    case Read::EndWithin:
        return "the word was cut short";
    case Read::Whole:
        break;
    }
    return reason;
}

pid_t startChild(const std::function<int()>& work, const ChildWord* tells)
{
    const pid_t child = tiedFork();
    if (child != 0)
        return child;
    // Stays 3 when work throws. The child leaves through _exit, so it never returns into the test
    // that forked it.
    int code = 3;
    try {
        code = work();
    } catch (const std::exception& error) {
        if (tells)
            tells->fail(std::string("it threw: ") + error.what());
    } catch (...) {
        if (tells)
            tells->fail("it threw something that is no exception");
    }
    ::_exit(code);
}

}
