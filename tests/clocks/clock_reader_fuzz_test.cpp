// Every clock reader under bytes it was never meant to see: seeded random bytes,
// fixture lines cut short or with a byte changed, mixed line ends and a UTF-16
// file (which only the XML reader reads). Each must return (the sanitizers
// watch), account for every line that passes its maker's filters as a bird or a
// passed-over line with its number, and give only birds the clock table can
// hold. A refused write leaves the table as it was.
#include "clock_lines_builder.h"

#include "program_state.h"
#include "temp_folder.h"
#include "catalogue/catalogue_entry.h"
#include "clocks/benzing_reader.h"
#include "clocks/bricon_reader.h"
#include "clocks/clock_dates.h"
#include "clocks/clock_lines.h"
#include "clocks/clock_table_writer.h"
#include "clocks/ring_split.h"
#include "clocks/tauris_reader.h"
#include "clocks/tipes_reader.h"
#include "clocks/unikon_reader.h"
#include "store/errors.h"
#include "store/table.h"
#include "store/text_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>

namespace {

using namespace clocktest;
using clocks::ReadResult;

const clocks::Allocations& ties()
{
    static const auto all = allocations({{"1", "Kimberley", "17", 5}, {"3", "Beaufort", "17"}, {"5", "Bloem", "21"},
                                         {"7", "Vryburg", "21"}, {"RACE", "Kimberley", "17"}});
    return all;
}

clocks::MemberLookup anyMember()
{
    return [](const std::string& memNo) -> std::optional<clocks::MemberInfo> {
        return clocks::MemberInfo{memNo, "Member " + memNo, "A", "Kestrels"};
    };
}

// One reader with a file of good lines written from its column tables, and its
// maker's filters: whether a line is one the reader must account for.
struct Reader {
    const char* name;
    std::function<ReadResult(std::string_view)> read;
    std::vector<std::string> fixture;
    std::function<bool(int number, std::string_view line)> qualifies;
};

bool startsWith(std::string_view line, std::string_view head) { return line.substr(0, head.size()) == head; }

bool noClocking(std::string_view line, std::size_t timeFirst, bool zeroToo)
{
    return clocks::isNoClocking(clocks::joinedTime(clocks::timeColumns(line, timeFirst)), zeroToo);
}

// A bird line the reader must account for: one with a time, or one cut before it
// (blanks or dashes there are a bird not clocked).
bool timedOrCut(std::string_view line, std::size_t timeFirst, bool zeroToo)
{
    return line.size() < timeFirst || !noClocking(line, timeFirst, zeroToo);
}

std::vector<std::string> withHeader(std::vector<std::string> birds)
{
    std::vector<std::string> lines = tipesHeader();
    lines.insert(lines.end(), birds.begin(), birds.end());
    return lines;
}

std::vector<Reader> readers()
{
    using clocks::column;
    using clocks::columns;
    const clocks::ReaderContext context{ties(), june15};
    auto xmlCarry = std::make_shared<clocks::BriconXmlCarry>();
    return {
        {"Tipes 1.02", [=](std::string_view b) { return clocks::readTipes1(b, context); },
         withHeader({tipes1("ZA 05-123456", "c", "083015", "12", "01"), tipes1("SA 06-654321", "h", "101010", "30", "03"),
                     tipes1("ZA 05-123457", "h", "111111", "01", "09")}),
         [](int n, std::string_view l) {
             return n >= 36 && (column(l, 16) == "c" || column(l, 16) == "h") && columns(l, 25, 26) != "00"
                 && clocks::tipesRaceNumber(columns(l, 35, 36)) != "0";
         }},
        {"Tipes 2.01", [=](std::string_view b) { return clocks::readTipes2(b, context); },
         withHeader({tipes2("ZA 05-123456", "BB", "c", "083015", "12", "01"),
                     tipes2("SA 06-654321", "RC", "w", "101010", "30", "05")}),
         [](int n, std::string_view l) {
             return n >= 36 && !clocks::isBlank(l) && columns(l, 39, 40) != "00"
                 && clocks::tipesRaceNumber(columns(l, 39, 40)) != "0";
         }},
        {"Tipes for Windows", [=](std::string_view b) { return clocks::readTipesWindows(b, "W1.txt", context); },
         {tipesWindowsA("ZA05", "12345", "w", "06", "03", "083015"),
          tipesWindowsB("SA06", "54321", "h", "3", "03", "10", "101010")},
         [](int, std::string_view l) {
             const std::string_view c22 = column(l, 22);
             const bool b = c22 == "c" || c22 == "h" || c22 == " ";
             return startsWith(l, "3") && (b || column(l, 29) != "0");
         }},
        {"Benzing", [=](std::string_view b) { return clocks::readBenzing(b, context); },
         {"header", flightNumber("1"), benzing("SA", "05", "", "1000001", "C", "260614", "083015"),
          benzing("ZA", "07", "SA", "1000002", "H", "260614", "101010", "BB:X")},
         [](int n, std::string_view l) {
             return n > 2 && !clocks::isBlank(l) && timedOrCut(l, 25, false) && !startsWith(l, "FLIGHT NUMBER");
         }},
        {"Bricon", [=](std::string_view b) { return clocks::readBricon(b, context); },
         {bricon("ZA 05-123456", "h", "5", "14", "06", "083015"), bricon("SA 06-654321", "c", "7", "01", "06", "101010")},
         [](int, std::string_view l) { return startsWith(l, "3") && columns(l, 26, 27) != "00"; }},
        {"Unikon", [=](std::string_view b) { return clocks::readUnikon(b, "race.101", context); },
         {unikon("ZA", "05", "1234567", "C", "083015", "06", "14"), unikonRace("3"),
          unikon("SA", "06", ".0012345", "H", "101010", "06", "14")},
         [](int, std::string_view l) {
             return !startsWith(l, "0") && !clocks::isBlank(l) && timedOrCut(l, 16, true);
         }},
        {"Unikon D", [=](std::string_view b) { return clocks::readUnikonDos(b, context); },
         {"U200 header", unikonDos("ZA", "05", "1234567", "C", "083015", "14", "06"), "U300",
          unikonDos("SA", "06", "0012345", "H", "101010", "14", "06"), "U300", "U300",
          unikonDos("SA", "06", "0012346", "H", "101010", "14", "06")},
         [](int, std::string_view l) {
             return !startsWith(l, "U200") && !startsWith(l, "U300") && columns(l, 29, 34) != "000000"
                 && !clocks::isBlank(l) && timedOrCut(l, 29, true);
         }},
        {"Tauris SA",
         [=](std::string_view b) { return clocks::readTauris(b, clocks::TaurisLayout::SouthAfrica, context); },
         {taurisSA("ZA 05-123456", "C", "07", "14", "06", "083015"), taurisSA("SA 06-654321", "H", "05", "01", "06", "101010")},
         [](int, std::string_view l) { return startsWith(l, "3") && !noClocking(l, 30, true); }},
        {"Tauris Can",
         [=](std::string_view b) { return clocks::readTauris(b, clocks::TaurisLayout::Canada, context); },
         {taurisCan("ZA 05-123456", "C", "07", "14", "06", "083015")},
         [](int, std::string_view l) { return startsWith(l, "3") && !noClocking(l, 29, true); }},
        {"Bricon XML",
         [=](std::string_view b) { return clocks::readBriconXml(b, context, anyMember(), *xmlCarry).read; },
         {"<Export>", "    <ID>F1</ID>", "    <License>17</License>", "    <Name>Jan</Name>",
          "    <FancierID>F1</FancierID>", "    <FedBand>ZA-05-1234567  HBB  </FedBand>", "    <FlightID>RACE</FlightID>",
          "    <Time>2026-06-14 08:30:15</Time>", "    <Evaluation>1</Evaluation>", "</Export>"},
         // Only the line that writes a pigeon is accounted for; tags alone carry values.
         [](int, std::string_view l) { return startsWith(l, "    <Evaluation>1"); }},
    };
}

// Each line of the file: how the reader accounted for it.
std::vector<int> accountedTimes(const ReadResult& r, int lineCount)
{
    std::vector<int> times(static_cast<std::size_t>(lineCount) + 1, 0);
    const auto count = [&](int line) {
        EXPECT_GE(line, 1);
        EXPECT_LE(line, lineCount);
        if (line >= 1 && line <= lineCount)
            ++times[static_cast<std::size_t>(line)];
    };
    for (const auto& rec : r.records)
        count(rec.line);
    for (const auto& p : r.unreadable)
        count(p.line);
    for (const auto& n : r.notAllocated)
        count(n.line);
    for (int line : r.withoutMember)
        count(line);
    return times;
}

// What every result must hold, whatever the bytes.
void checkSound(const ReadResult& r, std::string_view bytes)
{
    const int lineCount = static_cast<int>(clocks::splitLines(bytes).size());
    const auto times = accountedTimes(r, lineCount);
    for (int line = 1; line <= lineCount; ++line)
        EXPECT_LE(times[static_cast<std::size_t>(line)], 1) << "line " << line << " accounted for twice";
    for (const auto& u : r.undated) {
        const bool isRecord = std::any_of(r.records.begin(), r.records.end(), [&](const auto& rec) { return rec.line == u.line; });
        EXPECT_TRUE(isRecord) << "undated line " << u.line << " is no bird";
    }
    for (const auto& rec : r.records) {
        EXPECT_GE(rec.clockSeconds, 0);
        EXPECT_LT(rec.clockSeconds, 86400);
        EXPECT_FALSE(clocks::ringProblem({rec.letters, rec.year, rec.ringNo})) << rec.ringNo;
        if (rec.date) {
            EXPECT_GE(rec.date->month, 1);
            EXPECT_LE(rec.date->month, 12);
            EXPECT_GE(rec.date->day, 1);
            EXPECT_LE(rec.date->day, clocks::daysInMonth(rec.date->year, rec.date->month));
        }
        for (const std::string* text : {&rec.letters, &rec.year, &rec.ringNo, &rec.colour, &rec.sex})
            EXPECT_TRUE(store::isValidUtf8(*text));
        EXPECT_FALSE(rec.raceName.empty());
    }
}

// Bytes the readers must survive: mostly what clock files are made of, with
// anything else mixed in.
std::string randomBytes(std::mt19937& random)
{
    static constexpr char common[] = "3 0123456789-:/\\.<>cChHwWZASA\r\n\n\r\n";
    std::uniform_int_distribution<int> length(0, 3000), pick(0, 99), anyByte(0, 255),
        commonAt(0, sizeof common - 2);
    std::string bytes;
    const int n = length(random);
    for (int i = 0; i < n; ++i)
        bytes += pick(random) < 80 ? common[commonAt(random)] : static_cast<char>(anyByte(random));
    return bytes;
}

TEST(ClockReaderFuzz, RandomBytes)
{
    for (const Reader& reader : readers()) {
        SCOPED_TRACE(reader.name);
        std::mt19937 random(20260615);
        for (int round = 0; round < 150; ++round) {
            const std::string bytes = randomBytes(random);
            checkSound(reader.read(bytes), bytes);
        }
    }
}

TEST(ClockReaderFuzz, RandomBytesAfterGoodLines)
{
    // Past the Tipes header and behind a race line, so the random lines are read as birds.
    for (const Reader& reader : readers()) {
        SCOPED_TRACE(reader.name);
        std::mt19937 random(1899);
        for (int round = 0; round < 60; ++round) {
            const std::string bytes = joined(reader.fixture) + randomBytes(random);
            checkSound(reader.read(bytes), bytes);
        }
    }
}

TEST(ClockReaderFuzz, GoodFixturesGiveEveryBird)
{
    for (const Reader& reader : readers()) {
        SCOPED_TRACE(reader.name);
        const std::string bytes = joined(reader.fixture);
        const ReadResult r = reader.read(bytes);
        checkSound(r, bytes);
        EXPECT_FALSE(r.records.empty());
        EXPECT_TRUE(r.unreadable.empty());
    }
}

// Every line the maker's filters let through is a bird or a passed-over line.
void checkEveryQualifyingLine(const Reader& reader, const std::vector<std::string>& lines, std::size_t changed)
{
    const std::string bytes = joined(lines);
    const ReadResult r = reader.read(bytes);
    checkSound(r, bytes);
    // A changed line can hold a line end or a Ctrl+Z: then it is no longer one line.
    if (lines[changed].find_first_of("\r\n\x1A") != std::string::npos)
        return;
    // XML that no longer parses is named as broken, once, and the file is kept:
    // the pigeons after the fault are not lines the reader can account for.
    const bool brokenXml = std::any_of(r.unreadable.begin(), r.unreadable.end(), [](const auto& p) {
        return p.what.rfind(clocks::brokenXmlText, 0) == 0;
    });
    if (brokenXml)
        return;
    const auto times = accountedTimes(r, static_cast<int>(lines.size()));
    const int number = static_cast<int>(changed) + 1;
    if (reader.qualifies(number, lines[changed])) {
        EXPECT_EQ(times[changed + 1], 1) << "line " << number << " \"" << lines[changed] << "\" not accounted for";
    }
}

TEST(ClockReaderFuzz, TruncatedFixtureLines)
{
    for (const Reader& reader : readers()) {
        SCOPED_TRACE(reader.name);
        for (std::size_t i = 0; i < reader.fixture.size(); ++i) {
            for (std::size_t keep = 0; keep <= reader.fixture[i].size(); ++keep) {
                auto lines = reader.fixture;
                lines[i].resize(keep);
                checkEveryQualifyingLine(reader, lines, i);
            }
        }
    }
}

TEST(ClockReaderFuzz, MutatedFixtureLines)
{
    std::mt19937 random(42);
    std::uniform_int_distribution<int> anyByte(0, 255);
    for (const Reader& reader : readers()) {
        SCOPED_TRACE(reader.name);
        for (std::size_t i = 0; i < reader.fixture.size(); ++i) {
            if (reader.fixture[i].empty())
                continue;
            std::uniform_int_distribution<std::size_t> at(0, reader.fixture[i].size() - 1);
            for (int round = 0; round < 200; ++round) {
                auto lines = reader.fixture;
                const int changes = 1 + round % 3;
                for (int c = 0; c < changes; ++c)
                    lines[i][at(random)] = static_cast<char>(anyByte(random));
                checkEveryQualifyingLine(reader, lines, i);
            }
        }
    }
}

TEST(ClockReaderFuzz, MixedLineEndsReadAlike)
{
    std::mt19937 random(7);
    const char* const ends[] = {"\n", "\r", "\r\n"};
    for (const Reader& reader : readers()) {
        SCOPED_TRACE(reader.name);
        const auto plain = described(reader.read(joined(reader.fixture, "\n")));
        for (int round = 0; round < 10; ++round) {
            std::string bytes;
            for (const auto& line : reader.fixture)
                bytes += line + ends[random() % 3];
            EXPECT_EQ(described(reader.read(bytes)), plain);
        }
    }
}

TEST(ClockReaderFuzz, Utf16FileGivesNoBird)
{
    for (const Reader& reader : readers()) {
        SCOPED_TRACE(reader.name);
        std::string bytes = "\xFF\xFE";
        for (const char c : joined(reader.fixture)) {
            bytes += c;
            bytes += '\0';
        }
        const ReadResult r = reader.read(bytes);
        checkSound(r, bytes);
        // XML names its own encoding: a UTF-16 export is the same file to the XML reader.
        if (std::string_view(reader.name) == "Bricon XML")
            EXPECT_EQ(described(r), described(reader.read(joined(reader.fixture))));
        else
            EXPECT_TRUE(r.records.empty());
    }
}

TEST(ClockReaderFuzz, ARefusedWriteLeavesTheClockTableAsItWas)
{
    testsupport::ProgramState state;
    testsupport::TempFolder folder;
    std::vector<clocks::ClockRecord> birds;
    for (const Reader& reader : readers())
        for (auto& rec : reader.read(joined(reader.fixture)).records)
            birds.push_back(rec);
    ASSERT_GT(birds.size(), 10u);

    // Written twice: the second time every bird is there already.
    {
        store::Table table(folder.str(), clocks::clockTable);
        table.createTable(catalogue::findCatalogueEntry(clocks::clockTable)->def);
        table.open();
        const auto first = clocks::writeClockRecords(table, birds);
        const auto second = clocks::writeClockRecords(table, birds);
        EXPECT_EQ(second.written, 0);
        EXPECT_EQ(second.alreadyHeld, first.written + first.alreadyHeld);
    }

    // An older layout without VarTime refuses the first bird that brings birds
    // shipped, after others were appended: none of them stays.
    store::TableDef older = catalogue::findCatalogueEntry(clocks::clockTable)->def;
    older.fields.pop_back();
    store::Table table(folder.str(), "OlderClocks");
    table.createTable(older);
    table.open();
    table.append();
    for (const char* field : {"MemNo", "Letters", "Year", "RingNo"})
        table.setString(field, "kept");
    table.post();
    std::vector<clocks::ClockRecord> batch(birds.begin(), birds.end());
    std::stable_partition(batch.begin(), batch.end(), [](const auto& r) { return !r.varTime; });
    ASSERT_FALSE(batch.front().varTime);
    ASSERT_TRUE(batch.back().varTime);
    EXPECT_THROW(clocks::writeClockRecords(table, batch), store::EngineError);
    EXPECT_EQ(table.state(), store::Table::State::Browse);
    EXPECT_EQ(table.recordCount(), 1);
    table.first();
    EXPECT_EQ(table.asString("MemNo"), "kept");
}

}
