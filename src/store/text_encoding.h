// Text that comes from outside the program (clock files, imported values) as the
// tables keep it: UTF-8. Bytes that already are valid UTF-8 are kept as they are;
// anything else is read as Windows-1252, the code page the older files were written in.
#pragma once
#include <string>
#include <string_view>

namespace store {

// True when the bytes are well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);

// The bytes as UTF-8 text: unchanged when valid UTF-8, else each byte read as
// Windows-1252 (the five bytes that code page leaves open become U+0081, U+008D,
// U+008F, U+0090 and U+009D, as Windows reads them). Never fails.
std::string textFromBytes(std::string_view bytes);

// The characters of UTF-8 text, as a field's width counts them: every byte that
// does not continue a character begins one.
std::size_t characterCount(std::string_view text);

}
