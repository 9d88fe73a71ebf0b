// Numbers and dates in the widgets follow the program's fixed formats ("." as the
// decimal mark, English month names), not the desktop's language. Made once at start,
// before any window, by the program and by the tests alike.
#pragma once

namespace ui {

void useFixedFormats();

// The toolkit gives the C library the desktop's language at its start. The system's
// own error texts (strerror, std::error_code::message(), Qt's errorString) are taken
// from it and go into our messages, which are English: this makes them English too.
// The tests set it as the program does, so that they read what the program shows.
void keepSystemMessagesEnglish();

// The above, and the C library's numbers plain. Our number texts do not consult the
// locale (store/text_format.h); this only guards a library call that might, such as
// a printf of a number, from writing "2,5" into a file. The program sets both, and
// the tests only the messages, so that a number text that consults the locale still
// shows there.
void keepLibraryNumbersAndMessagesPlain();

}
