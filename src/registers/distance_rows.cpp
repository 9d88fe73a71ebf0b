/*
 * Adds the distance rows that are missing and deletes rows whose name field is empty. Both
 * DistanceRowCompletion forms gather members, stations and the pairs already on file, then leave
 * the appending to appendMissing, which writes in one transaction. BlankRowPurge works on one
 * table; purgeAsOneJob and closeMemberRegister put several such steps under one job, so that they
 * take effect together. In those two the table given to joinLast is declared before the job and so
 * outlives it.
 */
#include "distance_rows.h"

#include "register_tables.h"
#include "store/job_unit.h"
#include "store/table.h"

#include <unordered_set>
#include <vector>

namespace registers {

namespace {

struct Member {
    std::string memNo, memberName, orgName;
};

Member memberOf(const store::Table& members)
{
    return {members.asString("MemNo"), members.asString("MemberName"), members.asString("OrgName")};
}

// Member number and station joined by a character neither can hold.
std::string pairKey(const std::string& memNo, const std::string& station) { return memNo + '\n' + station; }

// Appends a row for every pair not in present. The set is not extended while appending, so members
// and stations must hold no repeats. If 10 of the 12 pairs of 3 members and 4 stations are
// present, 2 rows are added.
int appendMissing(store::Table& distances, const std::vector<Member>& members,
                  const std::vector<std::string>& stations, const std::unordered_set<std::string>& present)
{
    int appended = 0;
    store::Transaction unit(distances);
    for (const auto& m : members) {
        for (const auto& station : stations) {
            if (present.count(pairKey(m.memNo, station)))
                continue;
            distances.append();
            distances.setString("MemNo", m.memNo);
            distances.setString("RaceName", station);
            distances.setString("MemberName", m.memberName);
            distances.setString("OrgName", m.orgName);
            distances.post();
            ++appended;
        }
    }
    unit.commit();
    return appended;
}

}

std::vector<std::string> stationNames(const std::string& database)
{
    store::Table stations(database, stationsTable);
    stations.open();
    std::vector<std::string> names;
    for (stations.first(); !stations.eof(); stations.next())
        names.push_back(stations.asString("RaceName"));
    return names;
}

int DistanceRowCompletion(const std::string& database)
{
    const std::vector<std::string> stations = stationNames(database);
    std::vector<Member> members;
    {
        store::Table memberRows(database, membersTable);
        memberRows.open();
        for (memberRows.first(); !memberRows.eof(); memberRows.next())
            members.push_back(memberOf(memberRows));
    }
    if (stations.empty() || members.empty())
        return 0;

    // One walk of the distances tells every pair present; a key search per pair
    // would cost a seek each.
    store::Table distances(database, distancesTable);
    distances.open();
    std::unordered_set<std::string> present;
    // Sized in advance so that the set need not rehash again and again while it fills.
    present.reserve(static_cast<std::size_t>(distances.recordCount()));
    for (distances.first(); !distances.eof(); distances.next())
        present.insert(pairKey(distances.asString("MemNo"), distances.asString("RaceName")));
    return appendMissing(distances, members, stations, present);
}

int DistanceRowCompletion(const std::string& database, const std::string& memNo)
{
    std::vector<Member> member;
    {
        store::Table memberRows(database, membersTable);
        memberRows.open();
        if (!memberRows.findKey({memNo}))
            return 0;
        // The number is taken from the row, not from the argument, so the rows appended carry it
        // as the members table holds it.
        member.push_back(memberOf(memberRows));
    }
    const std::vector<std::string> stations = stationNames(database);

    // The member's rows lie together at the head of the key.
    store::Table distances(database, distancesTable);
    distances.open();
    std::unordered_set<std::string> present;
    const std::string& own = member.front().memNo;
    if (distances.findKey({own}))
        for (; !distances.eof() && distances.asString("MemNo") == own; distances.next())
            present.insert(pairKey(own, distances.asString("RaceName")));
    return appendMissing(distances, member, stations, present);
}

// Deletes through a filter on the field and counts in the loop's step. An exception leaves before
// the commit, and then no count is returned.
int BlankRowPurge(const std::string& database, const std::string& table, const std::string& field)
{
    store::Table rows(database, table);
    // The order does not matter here; the file's own order needs no index walk.
    rows.setStorageOrder();
    rows.setFilter(field, std::string());
    rows.open();   // on the first blank row, if there is one
    int purged = 0;
    store::Transaction unit(rows);
    // Each delete moves on to the next blank row, or past the last one.
    for (; !rows.eof(); ++purged)
        rows.deleteRow();
    unit.commit();
    return purged;
}

void purgeAsOneJob(const std::string& database, const std::string& job, const std::vector<NamelessRows>& purges)
{
    // Without this test an empty list would make front() undefined.
    if (purges.empty())
        return;
    store::Table last(database, purges.front().table);
    last.open();
    store::JobUnit unit(database, job);
    unit.joinLast(last);
    for (const NamelessRows& purge : purges)
        BlankRowPurge(database, purge.table, purge.field);
    unit.commit();
}

void purgeMemberRegister(const std::string& database)
{
    // The distances stand first because the first table commits last. They are listed twice since
    // either of their two names can be empty.
    purgeAsOneJob(database, memberPurgeJob,
                  {{distancesTable, "MemberName"}, {membersTable, "MemberName"}, {distancesTable, "RaceName"}});
}

void closeMemberRegister(const std::string& database)
{
    store::Table last(database, distancesTable);
    last.open();
    store::JobUnit unit(database, memberClosingJob);
    unit.joinLast(last);
    // Blank members go first, or the completion would append distance rows for them.
    BlankRowPurge(database, membersTable, "MemberName");
    DistanceRowCompletion(database);
    unit.commit();
}

}
