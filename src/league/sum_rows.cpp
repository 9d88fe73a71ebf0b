/*
 * Collects one sum row per ring in memory and writes the finished rows to a table. The vector
 * keeps the rows in order of arrival and the map leads from a ring to its index there, so the two
 * must grow together. `writeSums` sorts pointers, which leaves that order and the indexes intact.
 */
#include "sum_rows.h"

#include "cents.h"
#include "store/table.h"

#include <algorithm>

namespace league {

namespace {

constexpr int scoreBase = 100;

}

void SumRows::append(const Performance& first, const Tally& tally, std::optional<int> scoreTot)
{
    if (m_byRing.count(first.ring))
        return;
    // Taken before the push, the size is the index the new row is about to get.
    m_byRing.emplace(first.ring, m_rows.size());
    m_rows.push_back({first.ring, first.memberName, first.birdSex.substr(0, 1), tally.total, tally.count,
                      scoreBase - tally.count, scoreTot});
}

void SumRows::add(const Performance& first, const Tally& tally)
{
    const auto at = m_byRing.find(first.ring);
    if (at == m_byRing.end()) {
        append(first, tally);
        return;
    }
    SumRow& row = m_rows[at->second];
    // Both counts move together, so they still add up to 100: 3 more on 7 and 93 give 10 and 90.
    // `scoreTot` is not touched.
    row.total += tally.total;
    row.score += tally.count;
    row.scoreP -= tally.count;
}

// A row that was appended without a `scoreTot` gives 0 as well.
int SumRows::performancesOf(const Ring& ring) const
{
    const auto at = m_byRing.find(ring);
    return at == m_byRing.end() ? 0 : m_rows[at->second].scoreTot.value_or(0);
}

void writeSums(store::Table& sums, const SumRows& built)
{
    std::vector<const SumRow*> rows;
    for (const SumRow& row : built.rows())
        rows.push_back(&row);
    // The table's key order, which numbers `Pos`.
    std::sort(rows.begin(), rows.end(), [](const SumRow* a, const SumRow* b) { return a->ring < b->ring; });
    const bool withTotal = sums.hasField("ScoreTot");
    int pos = 0;
    for (const SumRow* row : rows) {
        sums.append();
        setRing(sums, row->ring);
        sums.setString("MemberName", row->memberName);
        sums.setString("BirdSex", row->birdSex);
        sums.setFloat("ClubEfficient", roundToCents(row->total));
        sums.setInteger("Score", row->score);
        sums.setInteger("ScoreP", row->scoreP);
        sums.setInteger("Pos", ++pos);
        if (withTotal && row->scoreTot)
            sums.setInteger("ScoreTot", *row->scoreTot);
        sums.post();
    }
}

}
