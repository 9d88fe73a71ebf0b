// The mail link: address, subject and body survive any text (they decode to
// exactly what was given, with nothing reserved left raw), and an address the
// user meant as more than an address is refused before use.
#include "platform/mail_link.h"
#include "platform/ascii_case.h"

#include <gtest/gtest.h>

#include <string_view>

#include <QUrl>
#include <QUrlQuery>

namespace {

// The raw link is checked first, since a stray blank or # would cut it short for whoever parses
// it. Then Qt's strict parser takes it apart, so the decoding is judged by code other than the
// encoder's own.
TEST(MailLink, SubjectAndBodyDecodeToExactlyTheirText)
{
    const std::string subject = "Hawks & Doves #1 ? 100% - Race Results";
    const std::string body = "Click on Insert/Attachment and go to C:\\APavorin. Select all the files";
    const std::string link = platform::mailLink("club@example.org", subject, body);
    // rfind with position 0 matches at the start only, which makes this a prefix test: the address
    // stands unencoded and Subject comes first.
    EXPECT_EQ(link.rfind("mailto:club@example.org?Subject=", 0), 0u) << link;
    EXPECT_EQ(link.find(' '), std::string::npos);
    EXPECT_EQ(link.find('#'), std::string::npos);

    const QUrl url(QString::fromStdString(link), QUrl::StrictMode);
    ASSERT_TRUE(url.isValid()) << url.errorString().toStdString();
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(), "club@example.org");
    const QUrlQuery query(url);
    // FullyDecoded turns every percent triple back. The default form may leave some encoded, such
    // as the %25 of "100%", and the comparison with the given text would fail.
    const auto items = query.queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].first, "Subject");
    EXPECT_EQ(items[0].second.toStdString(), subject);
    EXPECT_EQ(items[1].first, "Body");
    EXPECT_EQ(items[1].second.toStdString(), body);
}

TEST(MailLink, NonAsciiTextIsEncodedByteByByte)
{
    // The two UTF-8 bytes C3 AB become one triple each. The plus becomes %2B because some readers
    // of a query take a raw plus for a blank. An empty address still gives a link, with nothing
    // between the colon and the question mark.
    EXPECT_EQ(platform::mailLink("", "Duiwe\xC3\xAB", "a+b"), "mailto:?Subject=Duiwe%C3%AB&Body=a%2Bb");
}

TEST(MailLink, AddressesDecodeBackWithNothingReservedLeftRaw)
{
    struct Case { const char* typed; const char* encoded; };
    const Case cases[] = {
        {"club@example.org", "club@example.org"},
        {"<club@example.org>", "%3Cclub@example.org%3E"},
        {"jos\xC3\xA9@example.org", "jos%C3%A9@example.org"},
        {"Hawks Club <club@example.org>", "Hawks%20Club%20%3Cclub@example.org%3E"},
        {"\"a b\"@example.org", "%22a%20b%22@example.org"},
        {"a/b=c@[192.0.2.1]", "a%2Fb%3Dc@%5B192.0.2.1%5D"},
        {"a\\b`c^d{e|f}g@example.org", "a%5Cb%60c%5Ed%7Be%7Cf%7Dg@example.org"},
        {"50%;x?y#z&w@example.org", "50%25%3Bx%3Fy%23z%26w@example.org"},
        {"o'neil+race!$*(x),y:z@example.org", "o'neil+race!$*(x),y:z@example.org"},
        {"", ""},
    };
    const auto isHexDigit = [](char c) {
        return std::string_view("0123456789ABCDEFabcdef").find(c) != std::string_view::npos;
    };
    // These marks may stand raw in the address part. The list leaves out ?, & and #, which would
    // end the address or split the query, and % itself, which the loop below accepts only at the
    // head of a triple.
    const auto standsRaw = [](char c) {
        return platform::isAsciiLetterOrDigit(c)
               || std::string_view("-._~!$'()*+,:@").find(c) != std::string_view::npos;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string link = platform::mailLink(c.typed, "S", "B");
        EXPECT_EQ(link, std::string("mailto:") + c.encoded + "?Subject=S&Body=B");
        const std::string part = link.substr(7, link.find('?') - 7);
        EXPECT_EQ(QUrl::fromPercentEncoding(QByteArray::fromStdString(part)).toStdString(), c.typed);
        for (std::size_t i = 0; i < part.size(); ++i) {
            if (part[i] == '%') {
                // The bound makes sure that a triple is complete before its digits are read. The
                // loop then steps onto those two digits as well, and they pass as raw letters or
                // digits.
                EXPECT_TRUE(i + 2 < part.size() && isHexDigit(part[i + 1]) && isHexDigit(part[i + 2]));
            } else {
                EXPECT_TRUE(standsRaw(part[i])) << part[i];
            }
        }
        EXPECT_TRUE(QUrl(QString::fromStdString(link), QUrl::StrictMode).isValid());
    }
}

TEST(MailLink, UsableAddresses)
{
    struct Case { const char* address; bool usable; };
    // Each refused address is one step from a usable one: no @, a blank, a tab, or a character
    // that would add a header, a fragment or an encoded byte to the link.
    const Case cases[] = {
        {"club@example.org", true},
        {"secretary.hawks@mail.example.co.za", true},
        {"", false},
        {"club.example.org", false},
        {"club @example.org", false},
        {"club@example.org?cc=x@y", false},
        {"a&b@example.org", false},
        {"club@example.org#x", false},
        {"club%40@example.org", false},
        {"club@exa\tmple.org", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(platform::usableMailAddress(c.address), c.usable);
    }
}

}
