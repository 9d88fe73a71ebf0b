/*
 * Builds a mail link by escaping each field byte by byte, with a rule per field for what stays
 * raw, and judges whether an address can go into one.
 */
#include "mail_link.h"
#include "ascii_case.h"

#include <string_view>

namespace platform {

namespace {

bool unreserved(unsigned char ch)
{
    return isAsciiLetterOrDigit(static_cast<char>(ch)) || ch == '-' || ch == '.' || ch == '_' || ch == '~';
}

// What may stand raw in the address part: the delimiters a link's fields allow,
// less ";", which an address must not carry raw.
bool rawInAddress(unsigned char ch)
{
    static constexpr std::string_view delimiters = "!$'()*+,:@";
    return unreserved(ch) || delimiters.find(static_cast<char>(ch)) != std::string_view::npos;
}

std::string percentEncoded(const std::string& text, bool (*raw)(unsigned char))
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // The worst case is three characters for each byte, so the string does not grow in the loop.
    out.reserve(text.size() * 3);
    for (const char c : text) {
        // Unsigned, or a byte above 0x7F could shift to a negative index: 0xC3 gives "%C3".
        const auto ch = static_cast<unsigned char>(c);
        if (raw(ch)) {
            out += c;
        } else {
            out += '%';
            out += hex[ch >> 4];
            out += hex[ch & 0x0F];
        }
    }
    return out;
}

}

std::string mailLink(const std::string& address, const std::string& subject, const std::string& body)
{
    return "mailto:" + percentEncoded(address, rawInAddress) + "?Subject=" + percentEncoded(subject, unreserved)
           + "&Body=" + percentEncoded(body, unreserved);
}

bool usableMailAddress(const std::string& address)
{
    if (address.find('@') == std::string::npos)
        return false;
    for (const char c : address) {
        // Where char is signed, UTF-8 bytes would be negative and count as control characters
        // below.
        const auto ch = static_cast<unsigned char>(c);
        if (ch <= ' ' || ch == 0x7F || c == '?' || c == '&' || c == '#' || c == '%')
            return false;
    }
    return true;
}

}
