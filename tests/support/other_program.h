// Another copy of the program on the same computer, in a child process forked
// before this one holds any table or organisation: it opens and leaves
// organisations when asked, as the program does, until it is killed or the
// object goes.
#pragma once
#include "race/level.h"

#include <string>
#include <sys/types.h>

namespace testsupport {

class OtherProgram {
public:
    OtherProgram();
    // Ends the child, as a kill would, when it still runs.
    ~OtherProgram();
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Opens the organisation at `folder` there: "" when it opened, else the
    // opening's refusal or the error that ended it.
    std::string open(const std::string& folder, race::Level level = race::Level::Club);
    // Leaves the organisation there; the child runs on.
    void leave();
    // Kills the child and waits for it.
    void kill();

private:
    std::string ask(char what, const std::string& folder, race::Level level);

    pid_t m_child = -1;
    int m_requests = -1;
    int m_answers = -1;
};

}
