/*
 * Copies one member's clock rows into the print table and makes the print's title from the first
 * of them. The title is read back from that table, so the fill has to come before it.
 */
#include "clock_print.h"

#include "clock_table_writer.h"

#include "platform/paths.h"
#include "store/table.h"
#include "store/table_def.h"

namespace clocks {

int fillMemberClockRows(const std::string& database, const std::string& memNo)
{
    store::Table rows(database, printTable);
    rows.emptyTable();
    rows.open();
    store::Table clocks(database, clockTable);
    clocks.setIndexName(clockWalkIndex);
    clocks.open();
    int copied = 0;
    // The print table is emptied before this search, so a member without rows leaves it empty, not
    // with the rows of the last print.
    if (!clocks.findKey({memNo}))
        return copied;
    static const char* const fields[] = {"MemberName", "MemNo", "Letters", "Year", "RingNo",
                                         "BirdSex", "BirdColour", "BirdClockTime", "RaceName"};
    store::Transaction unit(rows);
    // The index keeps a member's rows together, so the walk can stop at the first row of another
    // number.
    for (; !clocks.eof() && platform::sameNoCase(clocks.asString("MemNo"), memNo); clocks.next()) {
        rows.append();
        for (const char* field : fields)
            rows.setValue(field, clocks.value(field));
        rows.post();
        ++copied;
    }
    unit.commit();
    return copied;
}

std::string memberClockTitle(store::Table& clockTemp)
{
    clockTemp.first();
    const bool any = clockTemp.hasRow();
    return "Result Detail for " + (any ? clockTemp.asString("MemberName") : std::string()) + "  "
         + (any ? clockTemp.asString("MemNo") : std::string());
}

}
