// The hourglass over a long run. The cursor in use (`SavedCursor`) is put back when
// this object goes, however the run ends: return, refusal or exception.
#pragma once

namespace ui {

class SavedCursor {
public:
    SavedCursor();      // saves the cursor in use and shows the hourglass
    ~SavedCursor();
    SavedCursor(const SavedCursor&) = delete;
    SavedCursor& operator=(const SavedCursor&) = delete;
};

}
