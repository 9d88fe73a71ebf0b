// Numbers and dates in the widgets follow the program's fixed formats ("." as the
// decimal mark, English month names), not the desktop's language. Made once at start,
// before any window, by the program and by the tests alike.
#pragma once

namespace ui {

void useFixedFormats();

// The toolkit gives the C library the desktop's language at its start. Our number
// texts do not consult it (store/text_format.h); this only guards a library call
// that might, such as a printf of a number, from writing "2,5" into a file. The
// program sets it, and the tests do not, so that a number text that consults the
// locale still shows there.
void keepLibraryNumbersPlain();

}
