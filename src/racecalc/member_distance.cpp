/*
 * Finds a member's distance to a station, has the indexes rebuilt when the first look does not
 * satisfy, and stores a distance typed in. lookUpDistance runs findDistance, then if needed
 * repairMemberIndexes and findDistance again, and turns the two results into a message and a focus
 * hint. The rebuild needs each table exclusively, so the caller's own open tables are closed
 * around it. writeDistance stands apart and reports its outcome as a result code with a message.
 */
#include "member_distance.h"

#include "entry_conversions.h"

#include "registers/register_tables.h"
#include "store/errors.h"
#include "store/table.h"

namespace racecalc {

namespace {

std::optional<double> findDistance(const std::string& database, const std::string& memNo,
                                   const std::string& station)
{
    store::Table distances(database, registers::distancesTable);
    distances.open();
    if (!distances.findKey({memNo, station}))
        return std::nullopt;
    return distances.asFloat("Distance");
}

// The table's indexes rebuilt when nobody else holds it; false when passed over.
bool rebuild(const std::string& database, const char* table)
{
    store::Table work(database, table);
    // Only the opening is guarded: a table that cannot be had exclusively is skipped, while an
    // error from the rebuild itself goes on to the caller.
    try {
        work.openExclusive();
    } catch (const store::EngineError&) {
        return false;
    }
    work.rebuildIndexes();
    work.close();
    return true;
}

// The window's objects let go of the tables and take them again, however the repair ends.
class OwnTablesClosed {
public:
    explicit OwnTablesClosed(const std::vector<store::Table*>& own)
    {
        for (store::Table* table : own)
            if (table && table->isOpen()) {
                table->close();
                // Just the tables closed here are noted, so one that was shut before stays shut.
                m_reopen.push_back(table);
            }
    }
    ~OwnTablesClosed()
    {
        for (store::Table* table : m_reopen) {
            // An exception leaving a destructor would end the program, and catching inside the
            // loop lets the remaining tables be tried as well.
            try {
                table->open();
            } catch (const store::EngineError&) {
                // the window's next use of it reports what is wrong
            }
        }
    }
    OwnTablesClosed(const OwnTablesClosed&) = delete;
    OwnTablesClosed& operator=(const OwnTablesClosed&) = delete;

private:
    std::vector<store::Table*> m_reopen;
};

}

IndexRepair repairMemberIndexes(const std::string& database, const std::vector<store::Table*>& own)
{
    // Lives to the end of the function, so the tables open again after both rebuilds, also when
    // one of them throws.
    const OwnTablesClosed closed(own);
    IndexRepair out;
    out.distances = rebuild(database, registers::distancesTable);
    out.members = rebuild(database, registers::membersTable);
    return out;
}

DistanceFound lookUpDistance(const std::string& database, const std::string& memNo, const std::string& station,
                             DistanceLookup how, const std::vector<store::Table*>& own)
{
    DistanceFound out;
    const std::optional<double> first = findDistance(database, memNo, station);
    if (how == DistanceLookup::MemberReload && first) {
        out.distance = first;
        if (*first == 0) {
            out.message = distanceZeroText;
            out.focusDistance = true;
        }
        return out;
    }
    if (first && *first != 0) {
        out.distance = first;
        return out;
    }

    repairMemberIndexes(database, own);
    out.indexesRepaired = true;
    const std::optional<double> again = findDistance(database, memNo, station);
    out.distance = again;
    // A reload gets here only when its first look found no row.
    if (how == DistanceLookup::MemberReload) {
        if (!again)
            out.message = distanceNotFoundText;
        else if (*again == 0)
            out.message = distanceZeroText;
        return out;
    }
    // Both looks decide the wording: 0 and then 0 gives distanceZeroText, while no row and then 0
    // gives stationNotFoundText, as does no row the second time. A number other than 0 now leaves
    // the message unset and the focus alone.
    const bool zeroAgain = again && *again == 0;
    if (first && zeroAgain)
        out.message = distanceZeroText;
    else if (!again || zeroAgain)
        out.message = stationNotFoundText;
    out.focusDistance = out.message.has_value();
    return out;
}

DistanceWriting writeDistance(const std::string& database, const std::string& memNo, const std::string& station,
                              const std::string& typed)
{
    DistanceWriting out;
    if (memNo.empty()) {
        out.result = DistanceWrite::NoMemberCode;
        out.message = noMemberCodeText;
        return out;
    }
    const Reading distance = readNumber(typed);
    if (!distance.value) {
        out.result = DistanceWrite::Unreadable;
        out.message = distance.message;
        return out;
    }
    // Set before the row is looked for, so the caller has the number even when the result is
    // NoRow.
    out.distance = distance.value;
    store::Table distances(database, registers::distancesTable);
    distances.open();
    if (!distances.findKey({memNo, station})) {
        out.result = DistanceWrite::NoRow;
        out.message = distanceNotUpdatedText;
        return out;
    }
    distances.edit();
    distances.setFloat("Distance", *distance.value);
    distances.post();
    return out;
}

}
