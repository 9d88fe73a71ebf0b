// Names match by the ASCII rule on a Turkish desktop too, where the C library's
// lower case of I is the dotless i and its capital of i the dotted I.
#include "platform/ascii_case.h"
#include "platform/paths.h"
#include "scoped_locale.h"
#include "temp_folder.h"

#include <cctype>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// The C library's own folding, the rule the names must not follow.
bool localeFoldsIAsEnglish() { return std::tolower('I') == 'i' && std::toupper('i') == 'I'; }

}

TEST(AsciiCase, NamesFoldByTheAsciiRuleOnATurkishDesktop)
{
    const testsupport::TurkishLocale turkish;
    if (!turkish.taken())
        GTEST_SKIP() << turkish.reason();
    ASSERT_FALSE(localeFoldsIAsEnglish()) << "the locale taken folds I as English does: nothing is tried";

    struct Case { const char* what; std::string a, b; bool same; };
    const Case cases[] = {
        {"a field", "RINGNO", "RingNo", true},
        {"a table file", "MEMBERSLIST1.DB", "MembersList1.db", true},
        {"a clock maker's folder", "C:\\BRICON", "c:\\Bricon", true},
        {"the layout register", "FILESDATA", "FilesData", true},
        {"differs in more than case", "RingNo1", "RingNo2", false},
        {"dotted capital I is no i", "\xC4\xB0", "i", false},   // U+0130
        {"dotless i is no I", "\xC4\xB1", "I", false},          // U+0131
        {"dotless i is no i", "\xC4\xB1", "i", false},
        {"a Turkish letter matches only itself", "\xC4\xB1ZM\xC4\xB0R", "\xC4\xB1zm\xC4\xB0r", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::sameNoCase(c.a, c.b), c.same);
        EXPECT_EQ(platform::sameNoCase(c.b, c.a), c.same);
    }
    EXPECT_EQ(platform::asciiLowered("LIDNO.DBF"), "lidno.dbf");
    EXPECT_EQ(platform::asciiUppered("ringno"), "RINGNO");
    // Bytes beyond ASCII stay as they are, so no UTF-8 letter is cut in two.
    EXPECT_EQ(platform::asciiLowered("\xC4\xB0I"), "\xC4\xB0i");
    EXPECT_EQ(platform::asciiUppered("\xC4\xB1i"), "\xC4\xB1I");
    EXPECT_TRUE(platform::isAsciiLetter('I') && platform::isAsciiLetter('i'));
    EXPECT_FALSE(platform::isAsciiLetter('\xC4') || platform::isAsciiDigit('\xB0'));

    testsupport::TempFolder folder;
    std::ofstream(folder / "MembersList1.db") << "x";
    EXPECT_EQ(platform::findEntryNoCase(folder.str(), "MEMBERSLIST1.DB"), "MembersList1.db");
    EXPECT_EQ(platform::findEntryNoCase(folder.str(), "membersl\xC4\xB1st1.db"), "");
}
