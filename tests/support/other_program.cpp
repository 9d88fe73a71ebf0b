/*
 * Runs a forked child that serves one request at a time over two pipes, one for requests and one
 * for answers. The test's side writes a request and blocks until the answer comes, so the child's
 * work is done when open or leave returns. Ending the child closes the test's ends of both pipes.
 */
#include "other_program.h"
#include "killed_run.h"

#include "organisation/organisation_opening.h"
#include "store/bound_table.h"
#include "store/engine.h"
#include "store/table.h"
#include "tied_fork.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <exception>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

// A pipe may hand over fewer bytes than asked, so this reads on until size is reached; end of file
// or an error gives false.
bool readAll(int fd, void* to, std::size_t size)
{
    auto* at = static_cast<char*>(to);
    while (size > 0) {
        const ssize_t n = ::read(fd, at, size);
        if (n <= 0)
            return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool writeAll(int fd, const void* from, std::size_t size)
{
    return ::write(fd, from, size) == static_cast<ssize_t>(size);
}

// A message on a pipe: its length, then its bytes.
bool send(int fd, const std::string& text)
{
    const std::uint32_t size = static_cast<std::uint32_t>(text.size());
    return writeAll(fd, &size, sizeof size) && writeAll(fd, text.data(), text.size());
}

bool receive(int fd, std::string& text)
{
    std::uint32_t size = 0;
    if (!readAll(fd, &size, sizeof size))
        return false;
    text.resize(size);
    return readAll(fd, text.data(), size);
}

std::string opened(const std::string& folder, race::Level level)
{
    store::Table filesData;
    const auto opening = organisation::openOrganisation({level, folder, 1}, filesData);
    // Closed on a refusal as well, before the table object goes.
    store::closeAndUnbind(filesData);
    return opening.refusal;
}

// The child's whole run: requests until the test's end of the pipe closes.
[[noreturn]] void serve(int requests, int answers)
{
    std::string request;
    // An empty request would end the loop too, but ask always sends at least two characters.
    while (receive(requests, request) && !request.empty()) {
        std::string answer;
        try {
            // Level 1 and folder "/tmp/a" arrive as "O1/tmp/a": the digit gives the level, and the
            // text from index 2 the folder.
            if (request[0] == 'O')
                answer = opened(request.substr(2), static_cast<race::Level>(request[1] - '0'));
            else
                organisation::leaveOrganisation();
            store::engine().closeAll();
        } catch (const std::exception& error) {
            answer = std::string("error: ") + error.what();
        }
        if (!send(answers, answer))
            break;
    }
    // Leaves without the exit handlers and static destructors copied from the test process by the
    // fork.
    _exit(0);
}

}

OtherProgram::OtherProgram()
{
    int requests[2], answers[2];
    if (pipe(requests) != 0 || pipe(answers) != 0)
        throw std::runtime_error("no pipe for the other program");
    m_child = testsupport::tiedFork();
    if (m_child == 0) {
        ::close(requests[1]);
        ::close(answers[0]);
        // Never returns, so the child does not run on into the test's own code.
        serve(requests[0], answers[1]);
    }
    ::close(requests[0]);
    ::close(answers[1]);
    m_requests = requests[1];
    m_answers = answers[0];
}

OtherProgram::~OtherProgram()
{
    kill();
}

std::string OtherProgram::open(const std::string& folder, race::Level level)
{
    return ask('O', folder, level);
}

void OtherProgram::leave()
{
    EXPECT_EQ(ask('L', "", race::Level::Club), "");
}

std::string OtherProgram::ask(char what, const std::string& folder, race::Level level)
{
    // Stands as the answer when the child was already killed or no answer's length can be read.
    std::string answer = "the other program has ended";
    // The level takes exactly one character, so its value must lie within 0 to 9.
    const std::string request = std::string(1, what) + static_cast<char>('0' + static_cast<int>(level)) + folder;
    EXPECT_TRUE(m_child > 0 && send(m_requests, request) && receive(m_answers, answer)) << answer;
    return answer;
}

void OtherProgram::kill()
{
    if (m_child <= 0)
        return;
    killAndReap(m_child);
    // Makes a second call, such as the destructor's after a test's own kill, return early instead
    // of closing the descriptors again.
    m_child = -1;
    ::close(m_requests);
    ::close(m_answers);
}

}
