#include "mail_link.h"

namespace platform {

namespace {

bool unreserved(unsigned char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' ||
           ch == '.' || ch == '_' || ch == '~';
}

std::string percentEncoded(const std::string& text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text) {
        const auto ch = static_cast<unsigned char>(c);
        if (unreserved(ch)) {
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
    return "mailto:" + address + "?Subject=" + percentEncoded(subject) + "&Body=" + percentEncoded(body);
}

bool usableMailAddress(const std::string& address)
{
    if (address.find('@') == std::string::npos)
        return false;
    for (const char c : address) {
        const auto ch = static_cast<unsigned char>(c);
        if (ch <= ' ' || ch == 0x7F || c == '?' || c == '&' || c == '#' || c == '%')
            return false;
    }
    return true;
}

}
