#include "all_distances.h"

#include "bound_table.h"
#include "league_tables.h"
#include "performances.h"
#include "sum_rows.h"

#include <optional>

namespace league {

namespace {

constexpr int placesPerCategory = 2;

// The same performance (ring, co-efficient and race) in a higher category. When
// it is there: the co-efficient of the bird's row after it in that category's
// bird order, whatever that row's flag, or 200 when none follows.
std::optional<double> nextInHigher(store::Table& higher, const Performance& p)
{
    if (!higher.findKey({p.ring.letters, p.ring.year, p.ring.ringNo, p.coefficient, p.race}))
        return std::nullopt;
    higher.next();
    if (higher.eof() || ringOf(higher) != p.ring)
        return noNextCoefficient;
    return higher.asFloat("ClubEfficient");
}

// The bird's row of that race in the higher category, found by its key.
void setFlag(store::Table& higher, const Performance& p, const char* letter)
{
    if (!higher.findKey({p.ring.letters, p.ring.year, p.ring.ringNo, p.race}))
        return;
    higher.edit();
    higher.setString("Flag", letter);
    higher.post();
}

SumBird sumBird(const Performance& p) { return {p.ring, p.memberName, p.birdSex}; }

}

AllDistances::AllDistances(const std::string& database)
{
    openBound(m_short, database, tablesOf(Category::Short).table, tablesOf(Category::Short).birdIndex);
    openBound(m_middle, database, tablesOf(Category::Middle).table, tablesOf(Category::Middle).birdIndex);
    openBound(m_long, database, tablesOf(Category::Long).table, tablesOf(Category::Long).birdIndex);
    openBound(m_middleLookup, database, tablesOf(Category::Middle).table, tablesOf(Category::Middle).birdIndex);
    openBound(m_longLookup, database, tablesOf(Category::Long).table, tablesOf(Category::Long).birdIndex);
    openBound(m_middleFlags, database, tablesOf(Category::Middle).table);
    openBound(m_longFlags, database, tablesOf(Category::Long).table);
    openBound(m_middleSum, database, tablesOf(Category::Middle).sumTable);
    openBound(m_longSum, database, tablesOf(Category::Long).sumTable);
    openBound(m_allSum, database, allSumTable);
}

void AllDistances::build()
{
    shortPass();
    middlePass();
    longPass();
}

void AllDistances::shortPass()
{
    m_short.first();
    while (!m_short.eof()) {
        const std::vector<Performance> rows = readBird(m_short);
        const Ring& bird = rows.front().ring;
        int middles = performancesOf(m_middleSum, bird);
        const int longs = performancesOf(m_longSum, bird);
        Tally counted;
        for (std::size_t i = 0; i < rows.size() && counted.count < placesPerCategory; ++i) {
            const Performance& p = rows[i];
            const std::optional<double> nextMiddle = nextInHigher(m_middleLookup, p);
            if (!nextMiddle) {
                counted.add(p.coefficient);
                continue;
            }
            const bool last = i + 1 == rows.size();
            bool inShort;
            if (last)
                inShort = true;
            else if (middles <= 2 || longs <= 1)
                inShort = false;
            else
                inShort = rows[i + 1].coefficient < *nextMiddle;   // a tie goes to Middle
            setFlag(m_middleFlags, p, inShort ? "S" : "M");
            if (inShort) {
                counted.add(p.coefficient);
                --middles;
            }
        }
        appendSumRow(m_allSum, sumBird(rows.front()), counted);
    }
}

void AllDistances::middlePass()
{
    m_middle.first();
    while (!m_middle.eof()) {
        const std::vector<Performance> rows = readBird(m_middle);
        const Performance* first = nullptr;
        int longs = performancesOf(m_longSum, rows.front().ring);
        Tally counted;
        for (std::size_t i = 0; i < rows.size() && counted.count < placesPerCategory; ++i) {
            const Performance& p = rows[i];
            if (p.flag == "S")
                continue;   // counted in Short already
            if (!first)
                first = &p;
            const std::optional<double> nextLong = nextInHigher(m_longLookup, p);
            if (!nextLong) {
                counted.add(p.coefficient);
                continue;
            }
            // The row after P decides, whatever its own flag.
            const bool last = i + 1 == rows.size();
            bool inMiddle;
            if (last)
                inMiddle = true;
            else if (longs <= 2)
                inMiddle = false;
            else
                inMiddle = rows[i + 1].coefficient < *nextLong;   // a tie goes to Long
            setFlag(m_longFlags, p, inMiddle ? "M" : "L");
            if (inMiddle) {
                counted.add(p.coefficient);
                --longs;
            }
        }
        if (first)
            addToSumRow(m_allSum, sumBird(*first), counted);
    }
}

void AllDistances::longPass()
{
    m_long.first();
    while (!m_long.eof()) {
        const std::vector<Performance> rows = readBird(m_long);
        const Performance* first = nullptr;
        Tally counted;
        for (const Performance& p : rows) {
            if (p.flag == "M")
                continue;   // counted in Middle already
            if (!first)
                first = &p;
            if (counted.count < placesPerCategory)
                counted.add(p.coefficient);
        }
        if (first)
            addToSumRow(m_allSum, sumBird(*first), counted);
    }
}

}
