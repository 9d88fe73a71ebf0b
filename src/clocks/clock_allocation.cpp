#include "clock_allocation.h"

#include "store/errors.h"
#include "store/table.h"

namespace clocks {

Allocations loadAllocations(store::Table& allocation)
{
    Allocations all;
    for (allocation.first(); !allocation.eof(); allocation.next()) {
        // A row typed in without a race number is no allocation: the list offers
        // none, and a clock's lone "0" reads as an empty number that must be reported.
        if (allocation.asString("RaceNo").empty())
            continue;
        Allocation a;
        a.raceName = allocation.asString("RaceName");
        a.memNo = allocation.asString("MemNo");
        a.memberName = allocation.asString("MemberName");
        a.group = allocation.asString("Group");
        a.orgName = allocation.asString("OrgName");
        a.shipped = allocation.isNull("Shipped") ? 0 : allocation.asInteger("Shipped");
        all.emplace(allocation.asString("RaceNo"), std::move(a));
    }
    return all;
}

bool allocateRaceNumber(store::Table& allocation, const std::string& raceNo)
{
    allocation.append();
    allocation.setString("RaceNo", raceNo);
    try {
        allocation.post();
    } catch (const store::KeyViolation&) {
        // A second row would never be found: the look-up takes the first.
        allocation.cancel();
        allocation.findKey({raceNo});
        return false;
    }
    return true;
}

bool giveRace(store::Table& allocation, const std::string& raceName)
{
    if (!allocation.hasRow())
        return false;
    allocation.edit();
    allocation.setString("RaceName", raceName);
    allocation.post();
    return true;
}

bool giveMember(store::Table& allocation, const store::Table& members)
{
    if (!allocation.hasRow() || !members.hasRow())
        return false;
    allocation.edit();
    allocation.setString("MemNo", members.asString("MemNo"));
    allocation.setString("MemberName", members.asString("MemberName"));
    allocation.setString("Group", members.asString("Group"));
    allocation.setString("OrgName", members.asString("OrgName"));
    allocation.setInteger("Shipped", 0);
    allocation.post();
    return true;
}

}
