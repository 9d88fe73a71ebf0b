// The three Tipes readers against lines written from their column tables.
#include "clock_lines_builder.h"

#include "clocks/tipes_reader.h"

#include <gtest/gtest.h>

namespace {

using namespace clocktest;
using clocks::ReaderContext;

std::string dosFile(std::vector<std::string> birds)
{
    std::vector<std::string> lines = tipesHeader();
    lines.insert(lines.end(), birds.begin(), birds.end());
    return joined(lines);
}

TEST(TipesReader, Version102)
{
    const auto ties = allocations({{"5", "Kimberley", "17", 12}, {"7", "Beaufort", "17"}});
    const ReaderContext context{ties, june15};
    const auto read = clocks::readTipes1(
        dosFile({
            tipes1("ZA 05-123456", "c", "083015", "12", "05", "BB"),   // 36
            tipes1("ZA 05-123457", "C", "083015", "12", "05"),         // 37: capital C is no record: named
            tipes1("ZA 05-123458", "h", "001000", "12", "05"),         // 38: hours 00
            tipes1("ZA 05-123459", "h", "090000", "12", "00"),         // 39: race 0, never reported
            tipes1("ZA 05-123460", "h", "090000", "12", "02"),         // 40: race 2 not allocated
            tipes1("ZA 05-123461", "h", "09x000", "12", "07"),         // 41: time unreadable
            tipes1("ZA 05-123462", "h", "090000", "20", " 7", "RC  "), // 42: a later day: last month
            tipes1("ZA 05-123463", "h", "090000", "45", "7"),          // 43: no such day: kept undated
            tipes1("ZA 05", "h", "090000", "12", "7"),                 // 44: no ring number
            tipes1("ZA 05-123465", "h", "090000", "12", "0 "),         // 45: a lone 0: no number
        }),
        context);
    EXPECT_EQ(described(read), (std::vector<std::string>{
                                   "ZA|05|123456|C|BB|08:30:15|06/12/2026|Kimberley|17",
                                   "ZA|05|123462|H|RC|09:00:00|05/20/2026|Beaufort|17",
                                   "ZA|05|123463|H|BB|09:00:00||Beaufort|17",
                               }));
    EXPECT_EQ(read.records[0].varTime, 12);
    EXPECT_EQ(read.records[0].memberName, "Member 17");
    EXPECT_EQ(unreadableLines(read), (std::vector<int>{37, 41, 44}));
    ASSERT_EQ(read.notAllocated.size(), 2u);
    EXPECT_EQ(read.notAllocated[0].raceNo, "2");
    EXPECT_EQ(read.notAllocated[0].line, 40);
    // Lost without a word once: the lone 0 is a race number no allocation has.
    EXPECT_EQ(read.notAllocated[1].raceNo, "");
    EXPECT_EQ(read.notAllocated[1].line, 45);
    ASSERT_EQ(read.undated.size(), 1u);
    EXPECT_EQ(read.undated[0].line, 43);
}

TEST(TipesReader, Version201)
{
    const auto ties = allocations({{"5", "Kimberley", "17"}, {"7", "Beaufort", "17"}});
    const ReaderContext context{ties, june15};
    const auto read = clocks::readTipes2(dosFile({
                                               tipes2("ZA 05-123456", "BLUE", "h", "083015", "12", "05"),
                                               tipes2("ZA 05-123457", "RC", "w", "001000", "01", " 7"),
                                               tipes2("ZA 05-123458", "RC", "c", "090000", "01", "00"),
                                               tipes2("ZA 05-123459", "RC", "c", "090000", "01", "03"),
                                               tipes2("ZA 05-123460", "RC", "c", "090000", "01", " 0"),
                                               "",
                                           }),
                                           context);
    // A hen reads as a cock here: "W" alone stays.
    EXPECT_EQ(described(read), (std::vector<std::string>{
                                   "ZA|05|123456|C|BLUE|08:30:15|06/12/2026|Kimberley|17",
                                   "ZA|05|123457|W|RC|00:10:00|06/01/2026|Beaufort|17",
                               }));
    ASSERT_EQ(read.notAllocated.size(), 2u);   // race 00 is no line at all
    EXPECT_EQ(read.notAllocated[0].raceNo, "3");
    EXPECT_EQ(read.notAllocated[1].raceNo, "");
    EXPECT_TRUE(read.unreadable.empty());
    EXPECT_FALSE(read.clean());   // a bird of a race not allocated is not taken
}

TEST(TipesReader, DosFilesOf35LinesOrFewerHoldNoBird)
{
    const auto ties = allocations({{"5", "Kimberley", "17"}});
    const auto read = clocks::readTipes1(joined(tipesHeader()), {ties, june15});
    EXPECT_TRUE(read.records.empty());
    EXPECT_TRUE(read.unreadable.empty());
}

TEST(TipesReader, WindowsLayoutsAndTheOctoberBirds)
{
    const auto ties = allocations({{"5", "Kimberley", "17"}, {"3", "Beaufort", "21"}});
    const ReaderContext context{ties, june15};
    const auto read = clocks::readTipesWindows(
        joined({
            tipesWindowsA("ZA05", "12345", "w", "10", "03", "083015"),                // A: race from the name
            tipesWindowsA("ZA05", "12346", "h", "10", "03", "083015", "BB", "0"),     // A with column 29 "0"
            tipesWindowsB("ZA05", "54321", "h", "3", "03", "10", "083015"),           // B in October
            tipesWindowsB("SA06", "54322", " ", "3", "30", "09", "170000", "BLUE"),   // B, blank sex
            tipesWindowsB("SA06", "54323", "c", "3", "31", "09", "170000"),           // B, no such day
            "4 not a bird line",
            tipesWindowsB("SA06", "54324", "c", "3", "01", "09", "25:00:00"),
        }),
        "W5.txt", context);
    EXPECT_EQ(described(read), (std::vector<std::string>{
                                   "ZA|05|12345|W|BLUE|08:30:15|10/03/2026|Kimberley|17",
                                   "ZA|05|54321|H|RC|08:30:15|10/03/2026|Beaufort|21",
                                   "SA|06|54322|C|BLUE|17:00:00|09/30/2026|Beaufort|21",
                                   "SA|06|54323|C|RC|17:00:00||Beaufort|21",
                               }));
    // A line of no record kind may be a damaged bird: named, as an unreadable one is.
    EXPECT_EQ(unreadableLines(read), (std::vector<int>{6, 7}));
}

TEST(TipesReader, WindowsFileWithoutDotGivesNoRaceNumber)
{
    const auto ties = allocations({{"5", "Kimberley", "17"}});
    const auto read = clocks::readTipesWindows(joined({tipesWindowsA("ZA05", "12345", "w", "06", "03", "083015")}),
                                                 "W5", {ties, june15});
    EXPECT_TRUE(read.records.empty());
    EXPECT_EQ(unreadableLines(read), (std::vector<int>{1}));
}

TEST(TipesReader, RaceNumbersUseTheSecondCharacterAfterALeadingZero)
{
    struct Case {
        const char* field;
        const char* raceNo;
    };
    const Case cases[] = {
        {"05", "5"}, {"00", "0"}, {" 7", "7"}, {"7 ", "7"}, {"12", "12"},
        // Trimmed first: a lone 0 on either side has no second character.
        {"0 ", ""}, {" 0", ""}, {"  ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.field + "'");
        EXPECT_EQ(clocks::tipesRaceNumber(c.field), c.raceNo);
    }
}

}
