// The mail link: subject and body survive any text (they decode to exactly what
// was given), and an address that would break the link is refused before use.
#include "platform/mail_link.h"

#include <gtest/gtest.h>

#include <QUrl>
#include <QUrlQuery>

namespace {

TEST(MailLink, SubjectAndBodyDecodeToExactlyTheirText)
{
    const std::string subject = "Hawks & Doves #1 ? 100% - Race Results";
    const std::string body = "Click on Insert/Attachment and go to C:\\APavorin. Select all the files";
    const std::string link = platform::mailLink("club@example.org", subject, body);
    EXPECT_EQ(link.rfind("mailto:club@example.org?Subject=", 0), 0u) << link;
    EXPECT_EQ(link.find(' '), std::string::npos);
    EXPECT_EQ(link.find('#'), std::string::npos);

    const QUrl url(QString::fromStdString(link), QUrl::StrictMode);
    ASSERT_TRUE(url.isValid()) << url.errorString().toStdString();
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(), "club@example.org");
    const QUrlQuery query(url);
    const auto items = query.queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].first, "Subject");
    EXPECT_EQ(items[0].second.toStdString(), subject);
    EXPECT_EQ(items[1].first, "Body");
    EXPECT_EQ(items[1].second.toStdString(), body);
}

TEST(MailLink, NonAsciiTextIsEncodedByteByByte)
{
    EXPECT_EQ(platform::mailLink("", "Duiwe\xC3\xAB", "a+b"), "mailto:?Subject=Duiwe%C3%AB&Body=a%2Bb");
}

TEST(MailLink, UsableAddresses)
{
    struct Case { const char* address; bool usable; };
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
