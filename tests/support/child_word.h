// A one-way word between a test and a child process it forks, over a pipe made
// before the fork: that the sender has reached its moment, or why it never will.
// The waiting side closes its own write end before it reads, so a sender that
// ends without a word ends the wait at once, where a wait on a pipe the waiter
// could still write to would last for ever. The pipe closes on exec, so a
// program the test starts meanwhile holds no end of it.
#pragma once
#include <functional>
#include <string>
#include <sys/types.h>

namespace testsupport {

class ChildWord {
public:
    ChildWord();
    ~ChildWord();
    ChildWord(const ChildWord&) = delete;
    ChildWord& operator=(const ChildWord&) = delete;

    // The sender: its moment has come.
    void send() const;
    // The sender: its moment will never come, and why.
    void fail(const std::string& reason) const;
    // Waits for the sender's word, after which this side sends nothing: "" once
    // its moment has come, else its reason, or, when it ended without a word, how
    // `sender` ended (the child, when the test waits on it; it is left to reap),
    // or why the pipe could not be read.
    std::string wait(pid_t sender = -1);

private:
    int m_fds[2] = {-1, -1};
};

// Runs `work` in a child (tiedFork) that exits with what it returns; when it
// throws, the child exits with 3 after telling why on `tells`, if given.
pid_t startChild(const std::function<int()>& work, const ChildWord* tells = nullptr);

}
