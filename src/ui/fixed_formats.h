// Numbers and dates in the widgets follow the program's fixed formats ("." as the
// decimal mark, English month names), not the desktop's language. Made once at start,
// before any window, by the program and by the tests alike.
#pragma once

namespace ui {

void useFixedFormats();

}
