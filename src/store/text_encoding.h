// Text that comes from outside the program (clock files, imported values) as the
// tables keep it: UTF-8. Bytes that already are valid UTF-8 are kept as they are;
// anything else is read as Windows-1252, the code page the older files were written in.
// Files written for other organisations go back to that code page.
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

// What a character Windows-1252 cannot hold becomes: "?" (plain text) or a
// numeric character reference "&#8364;"-style (HTML, where the reader restores it).
enum class Unmappable { QuestionMark, CharacterReference };

// UTF-8 text as Windows-1252 bytes, the reverse of textFromBytes: every character
// the code page holds is its byte (the five open places too, so text read from
// such a file goes back unchanged). Text that is not valid UTF-8 is taken to be
// those bytes already and comes back as it is. Never fails.
std::string windows1252Bytes(std::string_view text, Unmappable unmappable);

}
