/*
 * Copies one member's distances to another through a map keyed by station. The from-member's rows
 * are all read before the first write, because the same table object then seeks to the to-member's
 * rows and loses its place. Copying a member to itself returns 0 without opening a table.
 */
#include "distance_copy.h"

#include "distance_rows.h"
#include "register_tables.h"
#include "store/table.h"

#include <unordered_map>
#include <vector>

namespace registers {

int copyDistances(const std::string& database, const std::string& fromMemNo, const std::string& toMemNo)
{
    if (fromMemNo == toMemNo)
        return 0;
    const std::vector<std::string> stations = stationNames(database);

    store::Table distances(database, distancesTable);
    distances.open();
    // The from-member's rows lie together at the head of the key.
    std::unordered_map<std::string, store::Value> from;
    if (distances.findKey({fromMemNo}))
        for (; !distances.eof() && distances.asString("MemNo") == fromMemNo; distances.next())
            from.emplace(distances.asString("RaceName"), distances.value("Distance"));

    int written = 0;
    store::Transaction unit(distances);
    for (const std::string& station : stations) {
        // The seek in the test below also places the table on the row that edit then changes, so
        // it must stay the last condition.
        const auto source = from.find(station);
        if (source == from.end() || !distances.findKey({toMemNo, station}))
            continue;
        distances.edit();
        distances.setValue("Distance", source->second);
        distances.post();
        ++written;
    }
    unit.commit();
    return written;
}

}
