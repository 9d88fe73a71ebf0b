/*
 * Maps each category to its table names and moves a ring between a row and its three fields.
 */
#include "league_tables.h"

#include "store/table.h"

namespace league {

namespace {

// The entries must stay in the order of the Category enum, since tablesOf uses its value as the
// position: Long is 2, the third entry.
constexpr std::array<CategoryTables, 3> tables{{
    {Category::Short, "S", "RedevShort", "ShortBird", "RedevShortSum", "ShortSum", 5},
    {Category::Middle, "M", "RedevMiddle", "MidBird", "RedevMiddleSum", "MidSum", 3},
    {Category::Long, "L", "RedevLong", "LongBird", "RedevLongSum", "LongSum", 4},
}};

}

const CategoryTables& tablesOf(Category category) { return tables[static_cast<std::size_t>(category)]; }

Ring ringOf(const store::Table& table)
{
    return {table.asString("Letters"), table.asString("Year"), table.asString("RingNo")};
}

void setRing(store::Table& table, const Ring& ring)
{
    table.setString("Letters", ring.letters);
    table.setString("Year", ring.year);
    table.setString("RingNo", ring.ringNo);
}

}
