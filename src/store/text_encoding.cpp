/*
 * Converts text between UTF-8 and Windows-1252, keeping no state between calls. isValidUtf8
 * decides the path in both directions: textFromBytes passes valid input through and reads the rest
 * byte by byte, while windows1252Bytes decodes only what has passed the check. decodeUtf8 depends
 * on that order, since it reads continuation bytes without looking at the end of the text. One
 * table serves both directions, so what is read from the code page can be written back.
 */
#include "text_encoding.h"

#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>

namespace store {

namespace {

// Windows-1252 0x80..0x9F; the open places keep the C1 code of the byte.
constexpr std::uint16_t cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Stops at three bytes, so it holds up to U+FFFF; its callers pass table entries or single bytes.
// 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The code page's byte for a code point; nothing when it has none.
std::optional<unsigned char> cp1252Byte(std::uint32_t code)
{
    // Outside 0x80..0x9F byte and code point are equal. A C1 code such as U+0085, whose place the
    // table gives to another character, finds no entry below and has no byte.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<unsigned char>(code);
    for (std::size_t i = 0; i < std::size(cp1252High); ++i)
        if (cp1252High[i] == code)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

// The code point starting at s[i] of valid UTF-8 and its length in bytes.
std::pair<std::uint32_t, std::size_t> decodeUtf8(const unsigned char* s, std::size_t i)
{
    const unsigned char c = s[i];
    if (c < 0x80)
        return {c, 1};
    const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    // The mask drops the length marker of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four.
    std::uint32_t code = c & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
        code = (code << 6) | (s[i + k] & 0x3F);
    return {code, length};
}

}

bool isValidUtf8(std::string_view bytes)
{
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        std::uint32_t code;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;   // a stray continuation byte, an overlong lead, or beyond U+10FFFF
        }
        // i < n holds here, so the subtraction cannot wrap, and the loop below stays inside the
        // text.
        if (n - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if (!continuation(s[i + k]))
                return false;
            code = (code << 6) | (s[i + k] & 0x3F);
        }
        // The lead byte alone lets these through: E0 80 80 is overlong, ED A0 80 is the surrogate
        // U+D800, F4 90 80 80 is U+110000. Two-byte forms need no test, as C2 80 is already
        // U+0080.
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF))
            || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::size_t characterCount(std::string_view text)
{
    std::size_t n = 0;
    for (const char ch : text)
        n += continuation(static_cast<unsigned char>(ch)) ? 0 : 1;
    return n;
}

std::string textFromBytes(std::string_view bytes)
{
    // The whole input is judged at once: a single malformed sequence makes every byte read as
    // Windows-1252.
    if (isValidUtf8(bytes))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80)
            out += ch;
        else if (c < 0xA0)
            appendUtf8(out, cp1252High[c - 0x80]);
        else
            appendUtf8(out, c);
    }
    return out;
}

std::string windows1252Bytes(std::string_view text, Unmappable unmappable)
{
    if (!isValidUtf8(text))
        return std::string(text);
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto [code, length] = decodeUtf8(s, i);
        // Advances before the branches, so a character is passed whichever way it is written.
        i += length;
        if (const auto byte = cp1252Byte(code))
            out += static_cast<char>(*byte);
        else if (unmappable == Unmappable::QuestionMark)
            out += '?';
        else
            out += "&#" + std::to_string(code) + ";";
    }
    return out;
}

}
