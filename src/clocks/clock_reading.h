// The steps every reader takes with a line it has cut up: passing it over with a
// reason, the allocation look-up (a race number without a row is remembered), and
// taking the bird with its allocation's member and race. Text values are decoded
// here, once, as the clock table keeps them.
#pragma once
#include "clock_lines.h"
#include "clock_record.h"
#include "ring_split.h"

#include <optional>
#include <string>
#include <string_view>

namespace clocks {

inline constexpr const char* unreadableRaceNumber = "the race number cannot be read";
inline constexpr const char* unreadableClockTime = "the clock time cannot be read";
// A non-blank line where the layout has no kind of line it could be (a damaged
// block of the file, say): it may have held a bird.
inline constexpr const char* noRecordKind = "the line is no record the clock's layout knows";
inline constexpr const char* endsBeforeClockTime = "the line ends before its clock time";
inline constexpr const char* unreadableDate = "the date cannot be read; the bird is kept without a date";

class ReadCollector {
public:
    explicit ReadCollector(const ReaderContext& context) : m_context(context) {}

    const ReaderContext& context() const { return m_context; }
    void passOver(int line, std::string what);
    // The allocation row of the race number; nullptr (the line remembered as not
    // allocated) when there is none.
    const Allocation* allocationFor(int line, const std::string& raceNo);
    void withoutMember(int line);
    // Keeps the bird; an unreadable date keeps it without one, and says so.
    void take(ClockRecord record, std::optional<CalendarDay> date);

    ReadResult finish() { return std::move(m_result); }

private:
    const ReaderContext& m_context;
    ReadResult m_result;
};

// The bird of a line with the member, race and birds shipped of its allocation row.
ClockRecord allocatedBird(int line, const Ring& ring, std::string_view sex, std::string_view colour,
                          int clockSeconds, const Allocation& allocation);

// The bytes as the table keeps text.
std::string text(std::string_view bytes);

// Hands each record line of a clock file whose records start with "3" to
// `each`, in file order: blank lines are skipped, and a line of another kind is
// passed over as `noRecordKind`.
template <class Each>
void forEachRecordLine(std::string_view bytes, ReadCollector& c, Each each)
{
    for (const ClockLine& line : splitLines(bytes)) {
        if (isBlank(line.text))
            continue;
        if (line.text.front() != '3')
            c.passOver(line.number, noRecordKind);
        else
            each(line);
    }
}

}
