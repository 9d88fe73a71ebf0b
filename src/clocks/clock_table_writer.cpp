/*
 * Appends clock records to the table inside one transaction and counts what became of them.
 * writeClockRecords opens the unit, appendNew looks up a record's key and then fills and posts its
 * row, and the commit comes after the last record. An exception on the way leaves the unit
 * uncommitted, so a tally is returned only for a batch that went in whole.
 */
#include "clock_table_writer.h"

#include "store/table.h"
#include "store/value.h"

namespace clocks {

namespace {

void appendNew(store::Table& clocks, const std::vector<ClockRecord>& records, WriteTally& tally)
{
    for (const ClockRecord& r : records) {
        // The key is member, letters, year and ring number, without the race: a bird stored from
        // another race counts as held and its old row stays untouched.
        if (clocks.findKey({r.memNo, r.letters, r.year, r.ringNo})) {
            ++tally.alreadyHeld;
            continue;
        }
        clocks.append();
        clocks.setString("MemNo", r.memNo);
        clocks.setString("Letters", r.letters);
        clocks.setString("Year", r.year);
        clocks.setString("RingNo", r.ringNo);
        clocks.setString("BirdColour", r.colour);
        clocks.setString("BirdSex", r.sex);
        // Seconds since midnight are split into hours, minutes and seconds: 3725 gives 1, 2 and 5.
        clocks.setDateTime("BirdClockTime",
                           store::encodeTime(r.clockSeconds / 3600, r.clockSeconds / 60 % 60, r.clockSeconds % 60));
        // A record without a date leaves the field unset; the same goes for VarTime below.
        if (r.date)
            clocks.setDateTime("BirdClockDate", store::encodeDate(r.date->year, r.date->month, r.date->day));
        clocks.setString("MemberName", r.memberName);
        clocks.setString("Group", r.group);
        clocks.setString("OrgName", r.orgName);
        clocks.setString("RaceName", r.raceName);
        clocks.setString("ClockName", r.clockName);
        if (r.varTime)
            clocks.setInteger("VarTime", *r.varTime);
        clocks.post();
        ++tally.written;
    }
}

}

WriteTally writeClockRecords(store::Table& clocks, const std::vector<ClockRecord>& records)
{
    WriteTally tally;
    store::Transaction unit(clocks);
    try {
        appendNew(clocks, records, tally);
    } catch (...) {
        // The unit rolls back as it goes out of scope; the refused row goes first.
        if (clocks.state() == store::Table::State::Insert || clocks.state() == store::Table::State::Edit)
            clocks.cancel();
        throw;
    }
    unit.commit();
    return tally;
}

}
