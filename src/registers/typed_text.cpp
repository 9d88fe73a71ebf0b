/*
 * Trims a text by moving an index inward from each end, so blanks inside it stay.
 */
#include "typed_text.h"

namespace registers {

namespace {

// Without the cast, bytes from 0x80 up would be negative where char is signed and would count as
// blanks.
bool blankCharacter(char ch) { return static_cast<unsigned char>(ch) <= ' '; }

}

std::string trimmedText(const std::string& text)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end && blankCharacter(text[begin]))
        ++begin;
    while (end > begin && blankCharacter(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

}
