// Puts back, however a test ends, what the program keeps between one action and
// the next: the store's engine (every table closed, every alias dropped), the
// open organisation's claim on its folder, the shared values and the current
// folder. A test starts from the shared values as the program starts with them.
#pragma once
#include <QString>

namespace testsupport {

class ProgramState {
public:
    ProgramState();
    ~ProgramState();
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

private:
    QString m_folder;
};

}
