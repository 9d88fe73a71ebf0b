/*
 * Sorts what becomes of a file's lines into the lists of one ReadResult. allocationFor both looks
 * up the race number and notes a miss, so its caller has nothing more to record on nullptr;
 * allocatedBird then builds the record that take dates and keeps.
 */
#include "clock_reading.h"

#include "store/text_encoding.h"

namespace clocks {

void ReadCollector::passOver(int line, std::string what) { m_result.unreadable.push_back({line, std::move(what)}); }

const Allocation* ReadCollector::allocationFor(int line, const std::string& raceNo)
{
    const auto found = m_context.allocations.find(raceNo);
    if (found == m_context.allocations.end()) {
        m_result.notAllocated.push_back({line, raceNo});
        return nullptr;
    }
    // Points into the context's map, so it is good only while that map keeps the row.
    return &found->second;
}

void ReadCollector::withoutMember(int line) { m_result.withoutMember.push_back(line); }

void ReadCollector::take(ClockRecord record, std::optional<CalendarDay> date)
{
    // The note takes its number from the record, so the line must be set before the call and read
    // before the move below.
    if (!date)
        m_result.undated.push_back({record.line, unreadableDate});
    record.date = date;
    m_result.records.push_back(std::move(record));
}

std::string text(std::string_view bytes) { return store::textFromBytes(bytes); }

ClockRecord allocatedBird(int line, const Ring& ring, std::string_view sex, std::string_view colour,
                          int clockSeconds, const Allocation& allocation)
{
    // The date is left to take, and clockName stays empty here.
    ClockRecord r;
    r.line = line;
    r.memNo = allocation.memNo;
    r.letters = text(ring.letters);
    r.year = text(ring.year);
    r.ringNo = text(ring.ringNo);
    r.sex = text(sex);
    r.colour = text(colour);
    r.clockSeconds = clockSeconds;
    r.memberName = allocation.memberName;
    r.group = allocation.group;
    r.orgName = allocation.orgName;
    r.raceName = allocation.raceName;
    r.varTime = allocation.shipped;
    return r;
}

}
