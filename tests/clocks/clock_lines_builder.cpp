/*
 * Lays out fixed-column lines for the clock reader tests and flattens what the readers return into
 * values a test can compare whole. The maker functions only choose columns and pass their texts to
 * at(), and joined() turns a list of such lines into the bytes of a file. No field widths are
 * checked: a text too long for its field runs on into the next columns, where a part listed later
 * overwrites it.
 */
#include "clock_lines_builder.h"

#include <cstdio>

namespace clocktest {

// Columns count from 1, so column 0 would wrap round to a huge offset. {{1, "3"}, {8, "ZA"}} gives
// "3", six blanks and "ZA", nine characters in all.
std::string at(std::initializer_list<std::pair<std::size_t, std::string_view>> parts)
{
    std::string line;
    for (const auto& [column, text] : parts) {
        const std::size_t from = column - 1;
        // The line must grow before the replace, which throws when its start lies past the end. It
        // only grows, so parts may come in any order, and an empty text still pads the line up to
        // its column.
        if (line.size() < from + text.size())
            line.resize(from + text.size(), ' ');
        line.replace(from, text.size(), text);
    }
    return line;
}

// The last line gets its end too, so a file with an unended last line has to be put together by
// hand. No lines give no bytes.
std::string joined(const std::vector<std::string>& lines, std::string_view end)
{
    std::string out;
    for (const auto& l : lines) {
        out += l;
        out += end;
    }
    return out;
}

// Each line carries sex, time and race at the columns of both Tipes DOS layouts. The times overlap
// at 29-30, so columns 25-30 read "120012", which is still a clock time.
std::vector<std::string> tipesHeader()
{
    // Lines that would be birds of race 5 anywhere past line 35.
    std::vector<std::string> lines;
    for (int i = 1; i <= 35; ++i)
        lines.push_back(at({{1, "ZA 99-000001"}, {16, "c"}, {20, "c"}, {25, "120000"}, {29, "120000"}, {35, "05"},
                            {39, "05"}}));
    return lines;
}

std::string tipes1(std::string_view ring, std::string_view sex, std::string_view time, std::string_view day,
                   std::string_view race, std::string_view colour)
{
    return at({{1, ring}, {16, sex}, {25, time}, {31, day}, {35, race}, {48, colour}});
}

std::string tipes2(std::string_view ring, std::string_view colour, std::string_view sex, std::string_view time,
                   std::string_view day, std::string_view race)
{
    return at({{1, ring}, {16, colour}, {20, sex}, {29, time}, {35, day}, {39, race}});
}

// Ring number "12345" puts its "4" at column 22, where layout B has the sex. The colour at 624
// makes even a short bird a line of over 600 characters.
std::string tipesWindowsA(std::string_view ring, std::string_view ringNo, std::string_view sex,
                          std::string_view month, std::string_view day, std::string_view time,
                          std::string_view colour, std::string_view col29)
{
    return at({{1, "3"}, {10, ring}, {19, ringNo}, {28, sex}, {29, col29}, {32, month}, {34, day}, {36, time},
               {624, colour}});
}

// Day comes before month here, the reverse of layout A, and the parameters follow that order.
std::string tipesWindowsB(std::string_view ring, std::string_view ringNo, std::string_view sex,
                          std::string_view race, std::string_view day, std::string_view month,
                          std::string_view time, std::string_view colour)
{
    return at({{1, "3"}, {8, ring}, {17, ringNo}, {22, sex}, {24, race}, {26, day}, {28, month}, {30, time},
               {64, colour}});
}

// The date goes in as one text over columns 19-24: "260614" is 14 June 2026.
std::string benzing(std::string_view country, std::string_view year, std::string_view letters,
                    std::string_view ringNo, std::string_view sex, std::string_view yymmdd, std::string_view time,
                    std::string_view colour)
{
    return at({{1, country}, {5, year}, {7, letters}, {11, ringNo}, {18, sex}, {19, yymmdd}, {25, time},
               {43, colour}});
}

// "FLIGHT NUMBER" fills columns 1-13, so the race follows with no blank between.
std::string flightNumber(std::string_view race) { return at({{1, "FLIGHT NUMBER"}, {14, race}}); }

std::string bricon(std::string_view ring, std::string_view sex, std::string_view race, std::string_view day,
                   std::string_view month, std::string_view time, std::string_view colour)
{
    return at({{1, "3"}, {8, ring}, {22, sex}, {23, race}, {26, day}, {28, month}, {30, time}, {64, colour}});
}

std::string unikon(std::string_view letters, std::string_view year, std::string_view rest, std::string_view sex,
                   std::string_view time, std::string_view month, std::string_view day)
{
    return at({{1, letters}, {3, year}, {5, rest}, {15, sex}, {16, time}, {22, month}, {24, day}});
}

// A one-digit race ends the line at column 56, so column 57 does not exist.
std::string unikonRace(std::string_view race) { return at({{1, "0RACE"}, {56, race}}); }

// The leading "U1" keeps a bird apart from the "U200" and "U300" lines, which hold no bird.
std::string unikonDos(std::string_view letters, std::string_view year, std::string_view rest, std::string_view sex,
                      std::string_view time, std::string_view day, std::string_view month)
{
    return at({{1, "U1"}, {3, letters}, {5, year}, {7, rest}, {17, sex}, {29, time}, {35, day}, {37, month}});
}

std::string taurisSA(std::string_view ring, std::string_view sex, std::string_view race, std::string_view day,
                     std::string_view month, std::string_view time, std::string_view colour)
{
    return at({{1, "3"}, {8, ring}, {22, sex}, {23, race}, {26, day}, {28, month}, {30, time}, {64, colour}});
}

// The day starts right after the two race columns, so a third race character would be overwritten
// by it.
std::string taurisCan(std::string_view ring, std::string_view sex, std::string_view race, std::string_view day,
                      std::string_view month, std::string_view time, std::string_view colour)
{
    return at({{1, "3"}, {8, ring}, {22, sex}, {23, race}, {25, day}, {27, month}, {29, time}, {64, colour}});
}

// A race number given twice keeps the last tie. The member's name is made from the number: "17"
// becomes "Member 17".
clocks::Allocations allocations(std::initializer_list<Tie> ties)
{
    clocks::Allocations all;
    for (const Tie& t : ties)
        all[t.raceNo] = {t.raceName, t.memNo, "Member " + t.memNo, "A", "Kestrels", t.shipped};
    return all;
}

std::vector<int> recordLines(const clocks::ReadResult& r)
{
    std::vector<int> lines;
    for (const auto& rec : r.records)
        lines.push_back(rec.line);
    return lines;
}

std::vector<int> unreadableLines(const clocks::ReadResult& r)
{
    std::vector<int> lines;
    for (const auto& p : r.unreadable)
        lines.push_back(p.line);
    return lines;
}

}

namespace clocktest {

// The line number and varTime are left out, so two reads that differ only in these compare equal.
// 30615 seconds come out as 08:30:15.
std::string described(const clocks::ClockRecord& r)
{
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", r.clockSeconds / 3600, r.clockSeconds / 60 % 60,
                  r.clockSeconds % 60);
    // Starts empty so that a record without a date still gets its separators and the later fields
    // keep their places.
    char date[16] = "";
    if (r.date)
        std::snprintf(date, sizeof date, "%02d/%02d/%04d", r.date->month, r.date->day, r.date->year);
    return r.letters + "|" + r.year + "|" + r.ringNo + "|" + r.sex + "|" + r.colour + "|" + time + "|" + date + "|"
         + r.raceName + "|" + r.memNo;
}

// Covers the records only, in their order; passed-over lines need a check of their own.
std::vector<std::string> described(const clocks::ReadResult& result)
{
    std::vector<std::string> out;
    for (const auto& r : result.records)
        out.push_back(described(r));
    return out;
}

}
