// Letters, digits and case of names and codes by the ASCII rule, whatever the
// desktop's language: the C library's classes and case follow the locale, and on
// a Turkish desktop the lower case of I is no i. Names are files, folders, tables,
// fields, indexes, races and clock makers' files; a text shown to the user keeps
// its Unicode case as the toolkit gives it.
#pragma once
#include <string>
#include <string_view>

namespace platform {

constexpr bool isAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool isAsciiLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool isAsciiLetter(char c) { return isAsciiUpper(c) || isAsciiLower(c); }
constexpr bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isAsciiLetterOrDigit(char c) { return isAsciiLetter(c) || isAsciiDigit(c); }
// Blank, tab, line feed, vertical tab, form feed and carriage return.
constexpr bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A..Z to a..z and back; every other byte, UTF-8's included, as it is.
constexpr char asciiLower(char c) { return isAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char asciiUpper(char c) { return isAsciiLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
std::string asciiLowered(std::string_view text);
std::string asciiUppered(std::string_view text);

// Names compared as Windows compares them: equal but for the case of ASCII letters.
bool sameNoCase(std::string_view a, std::string_view b);

}
