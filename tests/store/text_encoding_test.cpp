// Outside bytes to table text: valid UTF-8 kept, anything else read as Windows-1252.
#include "store/text_encoding.h"

#include <gtest/gtest.h>

namespace {

// Bytes that break the UTF-8 rules are turned into characters one by one: ED A0 80 would spell the
// surrogate U+D800, so it becomes U+00ED, U+00A0 and the euro sign.
TEST(TextEncoding, ValidUtf8IsKeptElseWindows1252)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"plain ASCII", "ZA 05-123456", "ZA 05-123456"},
        {"UTF-8 kept", "Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xC3\xA9 \xE2\x82\xAC"},
        {"Latin bytes", "Caf\xE9", "Caf\xC3\xA9"},
        {"the euro and quotes of 1252", "\x80\x93\x94", "\xE2\x82\xAC\xE2\x80\x9C\xE2\x80\x9D"},
        {"a byte 1252 leaves open", "\x81", "\xC2\x81"},
        {"overlong slash", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"surrogate half", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"sequence cut short", "a\xC3", "a\xC3\x83"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(store::textFromBytes(c.bytes), c.text);
        // Holds for the rows that came in malformed too, so converting a second time would find
        // valid UTF-8 and keep it.
        EXPECT_TRUE(store::isValidUtf8(store::textFromBytes(c.bytes)));
    }
    EXPECT_TRUE(store::isValidUtf8("\xF0\x9F\x90\xA6"));   // a bird, four bytes
    // These bytes would spell U+FFFF, which fits in three; four-byte forms start at F0 90.
    EXPECT_FALSE(store::isValidUtf8("\xF0\x8F\xBF\xBF"));  // overlong four-byte form
}

TEST(TextEncoding, CharactersAreCountedNotBytes)
{
    EXPECT_EQ(store::characterCount(""), 0u);
    EXPECT_EQ(store::characterCount("Hawks"), 5u);
    // Nine bytes, six characters: three letters, a two-byte one, the blank and the three-byte euro
    // sign.
    EXPECT_EQ(store::characterCount("Caf\xC3\xA9 \xE2\x82\xAC"), 6u);   // two- and three-byte characters
    EXPECT_EQ(store::characterCount("\xF0\x9F\x90\xA6"), 1u);           // a bird, four bytes
}

TEST(TextEncoding, Windows1252BytesForFilesOthersRead)
{
    using store::Unmappable;
    struct Case {
        const char* what;
        std::string text;
        std::string plain;   // "?" for what the code page lacks
        std::string html;    // a character reference instead
    };
    // U+0081 passes through as byte 81, but U+0080 can't become byte 80, which is the euro's
    // place. References are decimal code points, so alpha, U+03B1, gives 945. Hex escapes swallow
    // every hex digit after them, so the letter next to one must lie outside a to f.
    const Case cases[] = {
        {"plain ASCII", "ZA 05-123456", "ZA 05-123456", "ZA 05-123456"},
        {"Latin-1 letters", "Caf\xC3\xA9 M\xC3\xBCller", "Caf\xE9 M\xFCller", "Caf\xE9 M\xFCller"},
        {"the euro and curly quotes", "\xE2\x82\xAC\xE2\x80\x9C\xE2\x80\x9D", "\x80\x93\x94", "\x80\x93\x94"},
        {"a place the code page leaves open", "\xC2\x81", "\x81", "\x81"},
        {"C1 control it has no byte for", "\xC2\x80", "?", "&#128;"},
        {"Greek alpha", "a\xCE\xB1z", "a?z", "a&#945;z"},
        {"a bird, four bytes", "\xF0\x9F\x90\xA6", "?", "&#128038;"},
        {"not UTF-8: already the bytes", "Caf\xE9", "Caf\xE9", "Caf\xE9"},
        {"empty", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(store::windows1252Bytes(c.text, Unmappable::QuestionMark), c.plain);
        EXPECT_EQ(store::windows1252Bytes(c.text, Unmappable::CharacterReference), c.html);
    }
}

TEST(TextEncoding, EveryByteGoesBackThroughTheCodePage)
{
    // The counter is an int because an unsigned char would wrap at 255 and never end the loop.
    for (int b = 1; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        // A lone high byte is not UTF-8, so it is read as the code page.
        EXPECT_EQ(store::windows1252Bytes(store::textFromBytes(byte), store::Unmappable::QuestionMark), byte) << b;
    }
}

}
