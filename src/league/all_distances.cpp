/*
 * Shares each bird's performances out among the distance categories in successive passes and
 * collects the sums. A pass over a lower category looks a performance up in the next higher one,
 * decides which of the two counts it and leaves the decision as a flag on the higher row. The
 * following pass reads that flag, so the order from Short to Long matters. Rows must be in bird
 * order and the vectors must keep their size meanwhile, since the lookup stores positions.
 */
#include "all_distances.h"

#include <map>
#include <optional>
#include <utility>

namespace league {

namespace {

constexpr int placesPerCategory = 2;

// Finds a performance of a higher category by its ring and race, the table's key.
class HigherCategory {
public:
    explicit HigherCategory(std::vector<Performance>& rows) : m_rows(rows)
    {
        // The map holds positions, not copies, so a flag written through find() reaches the
        // caller's row. For a repeated ring and race emplace keeps the first position.
        for (std::size_t i = 0; i < rows.size(); ++i)
            m_byKey.emplace(std::pair{rows[i].ring, rows[i].race}, i);
    }

    // The same performance (ring, co-efficient and race) there, if it is.
    Performance* find(const Performance& p)
    {
        const auto at = m_byKey.find({p.ring, p.race});
        // The same ring and race with another co-efficient is no match, so the lower category
        // counts its performance without arbitration.
        if (at == m_byKey.end() || m_rows[at->second].coefficient != p.coefficient)
            return nullptr;
        return &m_rows[at->second];
    }
    // The co-efficient of the bird's row after `found` in the bird order, whatever
    // its flag; 200 when none follows.
    double nextAfter(const Performance& found) const
    {
        // `found` must be an element of m_rows, as what find() returns is, because its position
        // comes from the pointer difference.
        const std::size_t next = static_cast<std::size_t>(&found - m_rows.data()) + 1;
        return next < m_rows.size() && m_rows[next].ring == found.ring ? m_rows[next].coefficient
                                                                        : noNextCoefficient;
    }

private:
    std::vector<Performance>& m_rows;
    std::map<std::pair<Ring, std::string>, std::size_t> m_byKey;
};

void shortPass(const std::vector<Performance>& rows, HigherCategory& middle, const SumRows& middleSums,
               const SumRows& longSums, SumRows& all)
{
    for (const BirdRange bird : birdsOf(rows)) {
        const Ring& ring = rows[bird.first].ring;
        int middles = middleSums.performancesOf(ring);
        const int longs = longSums.performancesOf(ring);
        Tally counted;
        // Shared performances after the second counted one are not reached and stay unflagged;
        // middlePass then treats them as Middle's own.
        for (std::size_t i = bird.first; i < bird.last && counted.count < placesPerCategory; ++i) {
            const Performance& p = rows[i];
            Performance* inMiddle = middle.find(p);
            if (!inMiddle) {
                counted.add(p.coefficient);
                continue;
            }
            // With 3 middle and 2 long performances, a next short co-efficient of 12 against a
            // next middle one of 15 keeps this one in Short; 15 against 15 sends it to Middle.
            bool inShort;
            // Tested before the counts: the bird's last short row stays in Short even if it has a
            // single middle performance.
            if (i + 1 == bird.last)
                inShort = true;
            else if (middles <= 2 || longs <= 1)
                inShort = false;
            else
                inShort = rows[i + 1].coefficient < middle.nextAfter(*inMiddle);
            inMiddle->flag = inShort ? 'S' : 'M';
            if (inShort) {
                counted.add(p.coefficient);
                // Later rows are judged on what Middle has left: 3 becomes 2, and the next shared
                // performance goes to Middle unless it is the bird's last short row.
                --middles;
            }
        }
        all.append(rows[bird.first], counted);
    }
}

void middlePass(const std::vector<Performance>& rows, HigherCategory& longer, const SumRows& longSums, SumRows& all)
{
    for (const BirdRange bird : birdsOf(rows)) {
        int longs = longSums.performancesOf(rows[bird.first].ring);
        const Performance* first = nullptr;
        Tally counted;
        for (std::size_t i = bird.first; i < bird.last && counted.count < placesPerCategory; ++i) {
            const Performance& p = rows[i];
            if (p.flag == 'S')
                continue;   // counted in Short
            if (!first)
                first = &p;
            Performance* inLong = longer.find(p);
            if (!inLong) {
                counted.add(p.coefficient);
                continue;
            }
            // The row after P decides, whatever its own flag.
            bool inMiddle;
            if (i + 1 == bird.last)
                inMiddle = true;
            else if (longs <= 2)
                inMiddle = false;
            else
                inMiddle = rows[i + 1].coefficient < longer.nextAfter(*inLong);
            inLong->flag = inMiddle ? 'M' : 'L';
            if (inMiddle) {
                counted.add(p.coefficient);
                --longs;
            }
        }
        // A bird whose middle rows were all counted in Short has no `first` and adds nothing here.
        if (first)
            all.add(*first, counted);
    }
}

// No category lies above Long, so nothing is arbitrated: rows flagged "L" and unflagged rows count
// alike.
void longPass(const std::vector<Performance>& rows, SumRows& all)
{
    for (const BirdRange bird : birdsOf(rows)) {
        const Performance* first = nullptr;
        Tally counted;
        for (std::size_t i = bird.first; i < bird.last; ++i) {
            if (rows[i].flag == 'M')
                continue;   // counted in Middle
            if (!first)
                first = &rows[i];
            if (counted.count < placesPerCategory)
                counted.add(rows[i].coefficient);
        }
        if (first)
            all.add(*first, counted);
    }
}

}

SumRows allDistances(CategoryPerformances& rows, const SumRows& middleSums, const SumRows& longSums)
{
    // A flag left by an earlier call would keep its performance out of every later total.
    for (auto* higher : {&rows.middleRows, &rows.longRows})
        for (Performance& p : *higher)
            p.flag = noFlag;
    HigherCategory middle(rows.middleRows);
    HigherCategory longer(rows.longRows);
    SumRows all;
    shortPass(rows.shortRows, middle, middleSums, longSums, all);
    middlePass(rows.middleRows, longer, longSums, all);
    longPass(rows.longRows, all);
    return all;
}

}
