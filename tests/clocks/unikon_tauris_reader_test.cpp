// The Unikon and TauRIS readers against lines written from their column tables.
#include "clock_lines_builder.h"

#include "clocks/tauris_reader.h"
#include "clocks/unikon_reader.h"

#include <gtest/gtest.h>

namespace {

using namespace clocktest;
using clocks::ReaderContext;

// The file name sets the starting race, here 7 from race.107, and a race line with a number
// changes it for the birds that follow. Input lines count from 1 with the race lines included, so
// the numbers checked at the end are positions in this list.
TEST(UnikonReader, RaceLinesAndTheFileName)
{
    const auto ties = allocations({{"7", "Kimberley", "17", 6}, {"12", "Beaufort", "17"}});
    const auto read = clocks::readUnikon(joined({
                                               unikon("ZA", "05", ".0012345", "C", "083015", "06", "14"),
                                               unikonRace(""),   // blank: race 7 stays
                                               unikon("ZA", "05", "012", "H", "083016", "06", "14"),
                                               unikonRace("12"),
                                               unikon("ZA", "05", "1234567", "H", "000000", "06", "14"),
                                               unikon("SA", "06", "98-765", "H", "101010", "02", "30"),
                                               unikonRace("1x"),
                                               unikon("ZA", "05", "1234568", "H", "101010", "06", "14"),
                                           }),
                                           "race.107", {ties, june15});
    EXPECT_EQ(described(read), (std::vector<std::string>{
                                   "ZA|05|12345|C||08:30:15|06/14/2026|Kimberley|17",
                                   "ZA|05|012|H||08:30:16|06/14/2026|Kimberley|17",
                                   "SA|06|98765|H||10:10:10||Beaufort|17",
                               }));
    // The 6 is the fourth value in the allocation of race 7.
    EXPECT_EQ(read.records[0].varTime, 6);
    // The race line that is no number, and the bird after it whose race is unknown.
    EXPECT_EQ(unreadableLines(read), (std::vector<int>{7, 8}));
}

TEST(UnikonReader, RaceFilesAndNumbers)
{
    // Both accepted names end in a three-digit number, alone or after a dot, while txt and the
    // two-digit 07 are refused.
    EXPECT_TRUE(clocks::isUnikonRaceFile("race.107"));
    EXPECT_TRUE(clocks::isUnikonRaceFile("100"));
    EXPECT_FALSE(clocks::isUnikonRaceFile("race.txt"));
    EXPECT_FALSE(clocks::isUnikonRaceFile("07"));
    // The hundred is taken off, so 107 means race 7.
    EXPECT_EQ(clocks::unikonFileRaceNumber("race.107"), "7");
    // An ending with a letter among its digits gives no number at all, not the digits that could
    // be read.
    EXPECT_EQ(clocks::unikonFileRaceNumber("race.1x7"), std::nullopt);
    // The longer numbers lose their leading zeros but keep at least one digit, so 0000 becomes 0,
    // while the three-character 012 stays as it is. A dot is refused here, although the Windows
    // reader above takes .0012345 as 12345.
    EXPECT_EQ(clocks::unikonRingNumber("0012345"), "12345");
    EXPECT_EQ(clocks::unikonRingNumber("012"), "012");
    EXPECT_EQ(clocks::unikonRingNumber("0000"), "0");
    EXPECT_EQ(clocks::unikonRingNumber("1.234"), std::nullopt);
}

TEST(UnikonReader, DosRaceCounter)
{
    const auto ties = allocations({{"1", "Kimberley", "17"}, {"2", "Beaufort", "17"}});
    const auto read = clocks::readUnikonDos(joined({
                                                  "U200 clock header",
                                                  unikonDos("ZA", "05", "1.2", "C", "083015", "14", "06"),
                                                  at({{1, "U300"}, {29, "000000"}}),   // skipped: no advance
                                                  unikonDos("ZA", "05", "124", "C", "083016", "14", "06"),
                                                  "U300 next race",
                                                  unikonDos("ZA", "05", "0125", "C", "090000", "14", "06"),
                                                  unikonDos("ZA", "05", "0126", "C", "000000", "14", "06"),
                                                  "U300 third race",
                                                  unikonDos("ZA", "05", "0127", "C", "090000", "14", "06"),
                                              }),
                                              {ties, june15});
    // Unikon DOS keeps "." in the number string; Windows drops it.
    EXPECT_EQ(described(read), (std::vector<std::string>{
                                   "ZA|05|1.2|C||08:30:15|06/14/2026|Kimberley|17",
                                   "ZA|05|124|C||08:30:16|06/14/2026|Kimberley|17",
                                   "ZA|05|125|C||09:00:00|06/14/2026|Beaufort|17",
                               }));
    ASSERT_EQ(read.notAllocated.size(), 1u);
    EXPECT_EQ(read.notAllocated[0].raceNo, "3");
}

TEST(TaurisReader, BothLayouts)
{
    const auto ties = allocations({{"7", "Kimberley", "17", 3}});
    const ReaderContext context{ties, june15};
    const auto sa = clocks::readTauris(joined({
                                             taurisSA("ZA 05-123456", "C", "07", "14", "06", "083015"),
                                             taurisSA("ZA 05-123457", "C", "07", "14", "06", "000000"),
                                             taurisSA("ZA 05-123458", "C", "  ", "14", "06", "083015"),
                                             taurisSA("ZA 05-123459", "C", "7x", "14", "06", "083015"),
                                             "4 not a bird",
                                         }),
                                         clocks::TaurisLayout::SouthAfrica, context);
    EXPECT_EQ(described(sa), (std::vector<std::string>{"ZA|05|123456|C|BB|08:30:15|06/14/2026|Kimberley|17"}));
    EXPECT_EQ(sa.records[0].varTime, 3);
    EXPECT_EQ(unreadableLines(sa), (std::vector<int>{3, 4, 5}));   // 5: no record of the layout

    const auto can = clocks::readTauris(joined({taurisCan("ZA 05-123456", "H", "7", "14", "06", "083015")}),
                                          clocks::TaurisLayout::Canada, context);
    EXPECT_EQ(described(can), (std::vector<std::string>{"ZA|05|123456|H|BB|08:30:15|06/14/2026|Kimberley|17"}));
    // The Canadian line read as South African: day, month and time one column off.
    const auto wrong = clocks::readTauris(joined({taurisCan("ZA 05-123456", "H", "7", "14", "06", "083015")}),
                                            clocks::TaurisLayout::SouthAfrica, context);
    // Either outcome passes, no record at all or one that differs from the right reading.
    EXPECT_TRUE(wrong.records.empty() || described(wrong) != described(can));
}

TEST(TaurisReader, RaceFileNames)
{
    // The accepted endings are a small d, a 0 and one more digit. No dot is needed before them,
    // and case counts.
    EXPECT_TRUE(clocks::isTaurisRaceFile("club.d00"));
    EXPECT_TRUE(clocks::isTaurisRaceFile("race1d09"));
    EXPECT_FALSE(clocks::isTaurisRaceFile("club.d10"));
    EXPECT_FALSE(clocks::isTaurisRaceFile("CLUB.D01"));
    EXPECT_FALSE(clocks::isTaurisRaceFile("club.txt"));
}

}
