// The hourglass over a long run. The cursor in use (`SavedCursor`) is put back when
// this object goes, however the run ends: return, refusal or exception.
#pragma once
#include <utility>

namespace ui {

class SavedCursor {
public:
    SavedCursor();      // saves the cursor in use and shows the hourglass
    ~SavedCursor();
    SavedCursor(const SavedCursor&) = delete;
    SavedCursor& operator=(const SavedCursor&) = delete;
};

// Runs `job` under the hourglass and returns what it returns: a hand-off to the
// desktop runs so, since the user waits up to two seconds for the desktop's answer.
template <class Job>
auto whileBusy(Job&& job)
{
    const SavedCursor busy;
    return std::forward<Job>(job)();
}

}
