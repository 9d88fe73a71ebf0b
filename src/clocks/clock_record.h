// What a clock reader gets and gives. A reader is a plain function of a file's
// bytes and this context: it reads the whole file first and returns every bird it
// could take and every line it passed over, with the line's number; it never
// touches a table, so a bad line can never leave a half-written run behind.
#pragma once
#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace clocks {

struct CalendarDay {
    int year = 0;
    int month = 0;
    int day = 0;
    auto operator<=>(const CalendarDay&) const = default;
};

// One allocation row (`ElecTemp`): what a clock race number stands for.
struct Allocation {
    std::string raceName;
    std::string memNo;
    std::string memberName;
    std::string group;
    std::string orgName;
    std::int64_t shipped = 0;
};

// By race number, compared exactly as the clock writes it ("5" is not "05").
using Allocations = std::map<std::string, Allocation, std::less<>>;

struct ReaderContext {
    const Allocations& allocations;
    CalendarDay today;   // the day the data are interpreted
};

// One clocked bird, ready for the clock table. Texts are UTF-8.
struct ClockRecord {
    int line = 0;
    std::string memNo, letters, year, ringNo;
    std::string colour, sex;
    int clockSeconds = 0;                 // time of day, whole seconds
    std::optional<CalendarDay> date;      // none when the file's date could not be read
    std::string memberName, group, orgName, raceName;
    std::string clockName;                // "Benzing" on Benzing rows only
    std::optional<std::int64_t> varTime;  // birds shipped, where the reader gives them
};

struct PassedLine {
    int line = 0;
    std::string what;
};

struct NotAllocatedLine {
    int line = 0;
    std::string raceNo;
};

struct ReadResult {
    std::vector<ClockRecord> records;            // in file order
    std::vector<PassedLine> unreadable;          // passed over: unreadable, or of no record kind the layout knows
    std::vector<PassedLine> undated;             // kept without a date
    std::vector<NotAllocatedLine> notAllocated;  // passed over: race number with no allocation row
    std::vector<int> withoutMember;              // Bricon XML pigeons whose fancier is no known member

    // Every bird of the file taken: no line passed over, none of a race number
    // not allocated, no pigeon without a member. Only such a file may be deleted.
    bool clean() const { return unreadable.empty() && notAllocated.empty() && withoutMember.empty(); }
};

}
