/*
 * Trims the blanks around a typed text, parses the rest as a number and returns either the value
 * or a message quoting the text as typed.
 */
#include "whole_number_field.h"

#include <charconv>

namespace schemes {

std::variant<std::int64_t, std::string> readWholeNumber(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    std::int64_t value = 0;
    if (first != std::string::npos) {
        const char* begin = text.data() + first;
        const char* end = text.data() + last + 1;
        // Beyond 32 bits the register's integer fields cannot hold it.
        const auto [ptr, ec] = std::from_chars(begin, end, value);
        // Parsing must reach the end, or "12a" would pass as 12; the sign test also refuses "-0".
        if (ec == std::errc() && ptr == end && *begin != '-' && value <= 2147483647)
            return value;
    }
    return "'" + text + "' is not a valid integer value";
}

}
