// Clock file lines for the reader tests, written from the makers' column tables:
// each text put at its column (from 1) with blanks between, and files joined from
// such lines. Plus an allocation and a reading day to read them against.
#pragma once
#include "clocks/clock_record.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace clocktest {

// {{1, "ZA 05-123456"}, {16, "c"}}: each text at its column; blanks fill the gaps.
std::string at(std::initializer_list<std::pair<std::size_t, std::string_view>> parts);

// The lines, each ended by `end`.
std::string joined(const std::vector<std::string>& lines, std::string_view end = "\r\n");

// The 35 lines before a Tipes DOS file's first bird.
std::vector<std::string> tipesHeader();

// Tipes 1.02: ring 1-15, sex 16, time 25-30, day 31-32, race 35-36, colour 48-51.
std::string tipes1(std::string_view ring, std::string_view sex, std::string_view time, std::string_view day,
                   std::string_view race, std::string_view colour = "BB");
// Tipes 2.01: ring 1-15, colour 16-19, sex 20, time 29-34, day 35-36, race 39-40.
std::string tipes2(std::string_view ring, std::string_view colour, std::string_view sex, std::string_view time,
                   std::string_view day, std::string_view race);
// Tipes for Windows, layout A: ring 10-18, ring number 19-23, sex 28, month 32-33,
// day 34-35, time 36-41, colour 624-627; column 29 (not "0") given apart.
std::string tipesWindowsA(std::string_view ring, std::string_view ringNo, std::string_view sex,
                          std::string_view month, std::string_view day, std::string_view time,
                          std::string_view colour = "BLUE", std::string_view col29 = "1");
// Layout B: ring 8-16, ring number 17-21, sex 22, race 24, day 26-27, month 28-29,
// time 30-35, colour 64-67.
std::string tipesWindowsB(std::string_view ring, std::string_view ringNo, std::string_view sex,
                          std::string_view race, std::string_view day, std::string_view month,
                          std::string_view time, std::string_view colour = "RC");
// Benzing: country 1-4, year 5-6, further letters 7-10, ring number 11-17, sex 18,
// year 19-20, month 21-22, day 23-24, time 25-30, colour 43-46.
std::string benzing(std::string_view country, std::string_view year, std::string_view letters,
                    std::string_view ringNo, std::string_view sex, std::string_view yymmdd,
                    std::string_view time, std::string_view colour = "BLU");
std::string flightNumber(std::string_view race);
// Bricon text: "3", ring 8-21, sex 22, race 23-24, day 26-27, month 28-29, time 30-35, colour 64-67.
std::string bricon(std::string_view ring, std::string_view sex, std::string_view race, std::string_view day,
                   std::string_view month, std::string_view time, std::string_view colour = "BB");
// Unikon for Windows: letters 1-2, year 3-4, rest 5-14, sex 15, time 16-21, month 22-23, day 24-25.
std::string unikon(std::string_view letters, std::string_view year, std::string_view rest, std::string_view sex,
                   std::string_view time, std::string_view month, std::string_view day);
// A race line: "0" first, the race number at 56-57.
std::string unikonRace(std::string_view race);
// Unikon DOS: letters 3-4, year 5-6, rest 7-16, sex 17, time 29-34, day 35-36, month 37-38.
std::string unikonDos(std::string_view letters, std::string_view year, std::string_view rest, std::string_view sex,
                      std::string_view time, std::string_view day, std::string_view month);
// TauRIS: "3", ring 8-21, sex 22, race 23-24, colour 64-67; the South African layout
// has day 26-27, month 28-29, time 30-35, the Canadian one each a column to the left.
std::string taurisSA(std::string_view ring, std::string_view sex, std::string_view race, std::string_view day,
                     std::string_view month, std::string_view time, std::string_view colour = "BB");
std::string taurisCan(std::string_view ring, std::string_view sex, std::string_view race, std::string_view day,
                      std::string_view month, std::string_view time, std::string_view colour = "BB");

// Race numbers tied to races and members: {"5", "Kimberley", "17"}.
struct Tie {
    std::string raceNo, raceName, memNo;
    std::int64_t shipped = 0;
};
clocks::Allocations allocations(std::initializer_list<Tie> ties);

// 15 June 2026, the reading day of the tests unless they say otherwise.
inline constexpr clocks::CalendarDay june15{2026, 6, 15};

// The lines of records and of passed-over lines, for short checks.
std::vector<int> recordLines(const clocks::ReadResult& r);
std::vector<int> unreadableLines(const clocks::ReadResult& r);

}

namespace clocktest {

// A record in one line for comparing: "letters|year|ringNo|sex|colour|hh:mm:ss|mm/dd/yyyy|race|member",
// the date empty when the record has none.
std::string described(const clocks::ClockRecord& record);
std::vector<std::string> described(const clocks::ReadResult& result);

}
