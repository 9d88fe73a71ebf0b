// The Benzing and Bricon readers against lines written from their column tables
// and tags.
#include "clock_lines_builder.h"

#include "clocks/benzing_reader.h"
#include "clocks/bricon_reader.h"

#include <gtest/gtest.h>

namespace {

using namespace clocktest;
using clocks::ReaderContext;

TEST(BenzingReader, RacesFollowTheFlightNumberLines)
{
    // Each allocation gives race number, race name and member number. The optional fourth value
    // comes back as the record's varTime, so race 3 carries 9 and race 4 leaves it out.
    const auto ties = allocations({{"3", "Kimberley", "17", 9}, {"4", "Beaufort", "17"}});
    const ReaderContext context{ties, june15};
    const auto read = clocks::readBenzing(
        joined({
            benzing("SA", "05", "", "1000001", "C", "260614", "083015"),   // 1: the header
            benzing("SA", "05", "", "1000002", "C", "260614", "083015"),   // 2: before any race: named
            flightNumber("3"),                                             // 3
            benzing("SA", "05", "", "1000003", "C", "260614", "083015", "BLU:"),
            benzing("SA", "05", "", "1000004", "H", "260614", "      "),  // 5: not clocked
            benzing("SA", "05", "", "1000005", "H", "260614", "------"),  // 6: not clocked
            "SA  05    1000006",                                          // 7: cut before its time
            flightNumber("4"),                                             // 8
            benzing("SA", "05", "", "1000007", "H", "260230", "120000"),  // 9: no such day: undated
            flightNumber("9"),                                             // 10
            benzing("SA", "05", "", "1000008", "H", "260614", "120000"),  // 11: race 9 not allocated
        }),
        context);
    // The fields run letters, year, ring number, sex, colour, time, date, race name, member. The
    // colour written as "BLU:" is expected without its colon. Date 260230 would be 30 February, so
    // that bird keeps its time and race but its date field is empty.
    EXPECT_EQ(described(read), (std::vector<std::string>{
                                   "SA|05|1000003|C|BLU|08:30:15|06/14/2026|Kimberley|17",
                                   "SA|05|1000007|H|BLU|12:00:00||Beaufort|17",
                               }));
    EXPECT_EQ(read.records[0].clockName, "Benzing");
    EXPECT_EQ(read.records[0].varTime, 9);
    // ASSERT ends the test here if the size is wrong, so the index on the next line can't run past
    // the end of the vector.
    ASSERT_EQ(read.notAllocated.size(), 1u);
    EXPECT_EQ(read.notAllocated[0].raceNo, "9");
    EXPECT_EQ(read.undated.size(), 1u);
    EXPECT_EQ(unreadableLines(read), (std::vector<int>{2, 7}));
    EXPECT_FALSE(read.clean());
}

// The letters are settled in two steps: SA turns into ZA for years after 05, then the further
// letters are added and a doubled country is folded. SA with year 07 and further SA goes SA, ZA,
// ZASA and ends as SA; GB with X matches no rule and stays GBX.
TEST(BenzingReader, RingLetters)
{
    struct Case {
        const char* what;
        const char* country;
        const char* year;
        const char* further;
        const char* letters;
    };
    // The two year cases with a blank differ in which column holds the digit. " 7" counts as 7,
    // which is after 05, so SA becomes ZA; "7 " has no digit in the second column, so the letters
    // stay SA.
    const Case cases[] = {
        {"SA with year 05 stays", "SA", "05", "", "SA"},
        {"after 05 it is ZA", "SA", "06", "", "ZA"},
        {"ZA then SA gives SA", "SA", "07", "SA", "SA"},
        {"SASA gives SA", "SA", "03", "SA", "SA"},
        {"ZAZA gives ZA", "ZA", "04", "ZA", "ZA"},
        {"a blank and a 7 is 7", "SA", " 7", "", "ZA"},
        {"no digit second: no rule", "SA", "7 ", "", "SA"},
        {"further letters kept", "GB", "03", "X", "GBX"},
    };
    const auto ties = allocations({{"3", "Kimberley", "17"}});
    for (const Case& c : cases) {
        // The trace adds the case's label to a failure message, since every case fails at the same
        // source lines.
        SCOPED_TRACE(c.what);
        const auto read = clocks::readBenzing(
            joined({"header", flightNumber("3"), benzing(c.country, c.year, c.further, "123456", "C", "260614", "083015")}),
            {ties, june15});
        ASSERT_EQ(read.records.size(), 1u);
        EXPECT_EQ(read.records[0].letters, c.letters);
        // The year is kept as written: " 7" is read as 7 for the letters rule but stays " 7" in
        // the record.
        EXPECT_EQ(read.records[0].year, c.year);
    }
    // A year whose first character is no digit while its second is cannot be read.
    const auto bad = clocks::readBenzing(
        joined({"header", flightNumber("3"), benzing("SA", "A7", "", "123456", "C", "260614", "083015")}),
        {ties, june15});
    EXPECT_TRUE(bad.records.empty());
    EXPECT_EQ(unreadableLines(bad), (std::vector<int>{3}));
}

TEST(BriconReader, TextExport)
{
    const auto ties = allocations({{"5", "Kimberley", "17", 4}});
    const auto read = clocks::readBricon(joined({
                                               "1 header line",
                                               bricon("ZA 05-123456", "h", "5", "14", "06", "083015"),
                                               bricon("ZA 05-123457", "c", "05", "14", "06", "083015"),
                                               bricon("ZA 05-123458", "c", "5", "00", "06", "083015"),
                                               bricon("ZA 05-123459", "c", "5", "14", "06", "08:015"),
                                               bricon("ZA 05-123460", "c", "5", "31", "06", "083015", "\xE9t\xE9"),
                                           }),
                                           {ties, june15});
    // Sex letters written in lower case come out in upper case. The colour goes in as Latin-1,
    // where E9 is one byte, and comes out as UTF-8, where the same letter is the pair C3 A9.
    EXPECT_EQ(described(read), (std::vector<std::string>{
                                   "ZA|05|123456|H|BB|08:30:15|06/14/2026|Kimberley|17",
                                   "ZA|05|123460|C|\xC3\xA9t\xC3\xA9|08:30:15||Kimberley|17",
                               }));
    EXPECT_EQ(read.records[0].varTime, 4);
    ASSERT_EQ(read.notAllocated.size(), 1u);   // "05" is not the allocation's "5"
    EXPECT_EQ(read.notAllocated[0].raceNo, "05");
    // Line 1 is no record of the layout: it may be a damaged bird, so it is named.
    EXPECT_EQ(unreadableLines(read), (std::vector<int>{1, 5}));
}

// An XML export: fanciers first, then pigeons; `pigeons` are inserted as given.
std::string xmlFile(const std::vector<std::string>& pigeons)
{
    std::vector<std::string> lines{
        "<?xml version=\"1.0\"?>",
        "<Export>",
        "  <Fancier>",
        "    <ID>F1</ID>",
        "    <License>17</License>",
        "    <Name>Jan Smit</Name>",
        "  </Fancier>",
        "  <Fancier>",
        "    <ID>F2</ID>",
        "    <License>99</License>",
        "    <Name>Not a member</Name>",
        "  </Fancier>",
    };
    lines.insert(lines.end(), pigeons.begin(), pigeons.end());
    lines.push_back("</Export>");
    return joined(lines);
}

// Returns one element per line of the file, so a test can damage a single line by index; element 4
// is the <Time> line.
std::vector<std::string> pigeon(const std::string& fancier, const std::string& fedBand, const std::string& flight,
                                const std::string& time, const std::string& evaluation)
{
    return {"  <Pigeon>",
            "    <FancierID>" + fancier + "</FancierID>",
            "    <FedBand>" + fedBand + "</FedBand>",
            "    <FlightID>" + flight + "</FlightID>",
            "    <Time>" + time + "</Time>",
            "    <Evaluation>" + evaluation + "</Evaluation>",
            "  </Pigeon>"};
}

std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Stands in for the member register and knows number 17 alone. Its name differs from the one in
// the XML, so a test can tell which source a record's name came from.
clocks::MemberLookup registerWith17()
{
    return [](const std::string& memNo) -> std::optional<clocks::MemberInfo> {
        if (memNo != "17")
            return std::nullopt;
        return clocks::MemberInfo{"17", "Jan Smit (register)", "B", "Kestrels"};
    };
}

TEST(BriconXmlReader, PigeonsOfKnownFanciers)
{
    // The allocations carry member 55 on purpose of contrast: the expected records show 17, so the
    // member is not taken from here.
    const auto ties = allocations({{"RACE", "Kimberley", "55"}, {"RAC2", "Beaufort", "55"}});
    clocks::BriconXmlCarry carry;
    // The third pigeon's "f1" still finds fancier F1. Flight "0000" and evaluation "0" each leave
    // a pigeon out of the records and out of the lists checked below. A band with nothing after
    // the ring number gives empty sex and colour.
    const auto result = clocks::readBriconXml(
        xmlFile(concat({
            pigeon("F1", "ZA-05-1234567  HBB  ", "RACE", "2026-06-14 08:30:15", "1"),
            pigeon("F1", "ZA-05-12345", "RAC2", "2026-06-14 09:00:00", "1"),
            pigeon("f1", "ZA-06-1234567", "RACE", "2026-06-14 09:10:00", "1"),
            pigeon("F1", "ZA-05-7654321  C", "0000", "2026-06-14 09:20:00", "1"),
            pigeon("F1", "ZA-05-7654322  C", "RACE", "2026-06-14 09:30:00", "0"),
            pigeon("F2", "ZA-05-7654323  C", "RACE", "2026-06-14 09:40:00", "1"),
            pigeon("F9", "ZA-05-7654324  C", "RACE", "2026-06-14 09:50:00", "1"),
            pigeon("F1", "ZA-05-7654325  C", "RAC7", "2026-06-14 10:00:00", "1"),
        })),
        {ties, june15}, registerWith17(), carry);
    const auto& read = result.read;
    // The member comes from the register through the fancier, the race from the allocation.
    EXPECT_EQ(described(read), (std::vector<std::string>{
                                   "ZA|05|1234567|H|BB|08:30:15|06/14/2026|Kimberley|17",
                                   "ZA|05|12345|||09:00:00|06/14/2026|Beaufort|17",
                                   "ZA|06|1234567|||09:10:00|06/14/2026|Kimberley|17",
                               }));
    EXPECT_EQ(read.records[0].memberName, "Jan Smit (register)");
    EXPECT_EQ(read.records[0].group, "B");
    EXPECT_FALSE(read.records[0].varTime);
    // F2 is no member and F9 no fancier of the file: neither goes under F1's member.
    EXPECT_EQ(read.withoutMember.size(), 2u);
    ASSERT_EQ(read.notAllocated.size(), 1u);
    EXPECT_EQ(read.notAllocated[0].raceNo, "RAC7");
    // Both fanciers of the file are listed, including F2, whose license 99 the register doesn't
    // know.
    ASSERT_EQ(result.fanciers.size(), 2u);
    EXPECT_EQ(result.fanciers[0].memNo, "17");
    EXPECT_EQ(result.fanciers[0].fancierId, "F1");
    EXPECT_EQ(result.fanciers[1].name, "Not a member");
}

TEST(BriconXmlReader, AnyLayoutOfTheXmlGivesTheSamePigeons)
{
    const auto ties = allocations({{"RACE", "Kimberley", "55"}});
    const std::string file = xmlFile(pigeon("F1", "ZA-05-1234567  HBB  ", "RACE", "2026-06-14 08:30:15", "1"));
    // Rewrites the file with another indent and line ending. The source uses two blanks per level,
    // so a line with four leading blanks has depth 2 and gets the indent twice. An empty indent
    // and newline put the whole document on one line.
    const auto reindented = [&file](const std::string& indent, const std::string& newline) {
        std::string out;
        std::size_t at = 0;
        while (at < file.size()) {
            std::size_t end = file.find('\n', at);
            if (end == std::string::npos)
                end = file.size();
            std::string line = file.substr(at, end - at);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            const std::size_t first = line.find_first_not_of(' ');
            const std::size_t depth = first == std::string::npos ? 0 : first / 2;
            for (std::size_t d = 0; d < depth; ++d)
                out += indent;
            // For a blank line, substr starts at the line's size, which is valid and yields an
            // empty string; starting at npos would throw.
            out += line.substr(first == std::string::npos ? line.size() : first) + newline;
            // On a last line without a newline, end is the file size, so this steps past it and
            // ends the loop.
            at = end + 1;
        }
        return out;
    };
    // The labels count the blanks before the innermost tags: the one-blank indent gives two there.
    struct Case { const char* what; std::string bytes; };
    const Case cases[] = {
        {"four blanks", file},
        {"tabs", reindented("\t", "\n")},
        {"two blanks", reindented(" ", "\n")},
        {"one line", reindented("", "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own carry, so nothing read from one layout can help the next.
        clocks::BriconXmlCarry carry;
        const auto result = clocks::readBriconXml(c.bytes, {ties, june15}, registerWith17(), carry);
        EXPECT_EQ(described(result.read),
                  std::vector<std::string>{"ZA|05|1234567|H|BB|08:30:15|06/14/2026|Kimberley|17"});
        EXPECT_EQ(result.pigeons, 1);
        EXPECT_TRUE(result.read.clean());
    }
}

TEST(BriconXmlReader, AnUnreadableTimeOrBrokenXmlIsNamedAtItsOwnLine)
{
    const auto ties = allocations({{"RACE", "Kimberley", "55"}});
    clocks::BriconXmlCarry carry;
    // Lines 13-19 are the pigeon; its <Time> is line 17.
    const auto bad = clocks::readBriconXml(
        xmlFile(pigeon("F1", "ZA-05-1234567", "RACE", "2026-06-14 08:3x:15", "1")), {ties, june15}, registerWith17(),
        carry);
    EXPECT_TRUE(bad.read.records.empty());
    EXPECT_EQ(unreadableLines(bad.read), std::vector<int>{17});

    // A new carry keeps the first read from influencing this one.
    clocks::BriconXmlCarry fresh;
    auto lines = pigeon("F1", "ZA-05-1234567", "RACE", "2026-06-14 08:30:15", "1");
    // The closing tag no longer matches its opening tag, which breaks the XML itself rather than
    // the time value. The line stays number 17, and no record comes from the pigeon.
    lines[4] = "    <Time>2026-06-14 08:30:15</Tim>";
    const auto broken = clocks::readBriconXml(xmlFile(lines), {ties, june15}, registerWith17(), fresh);
    EXPECT_TRUE(broken.read.records.empty());
    EXPECT_EQ(unreadableLines(broken.read), std::vector<int>{17});
    EXPECT_FALSE(broken.read.clean());
}

TEST(BriconXmlReader, FileOfPigeonsWithoutFanciersWritesNone)
{
    const auto ties = allocations({{"RACE", "Kimberley", "55"}});
    clocks::BriconXmlCarry carry;
    // Run for its effect on the carry; the second read gets the same object after F1 has been seen
    // with a member.
    clocks::readBriconXml(xmlFile(pigeon("F1", "ZA-05-1234567", "RACE", "2026-06-14 08:30:15", "1")),
                            {ties, june15}, registerWith17(), carry);
    // The next file lists no fanciers: its pigeons have no member, though F1 had one.
    const auto second = clocks::readBriconXml(
        joined(pigeon("F1", "ZA-05-1234568", "RACE", "2026-06-14 08:31:15", "1")), {ties, june15},
        registerWith17(), carry);
    EXPECT_TRUE(second.read.records.empty());
    EXPECT_EQ(second.read.withoutMember.size(), 1u);
}

}
