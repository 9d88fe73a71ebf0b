#include "season_sums.h"

#include "all_distances.h"
#include "bound_table.h"
#include "category_sums.h"
#include "league_tables.h"
#include "sum_rows.h"
#include "store/table.h"

#include <array>
#include <optional>

namespace league {

namespace {

constexpr std::size_t sumTables = 4;   // Short, Middle, Long, All

const char* sumTableName(std::size_t i)
{
    return i < allCategories.size() ? tablesOf(allCategories[i]).sumTable : allSumTable;
}

}

void rebuildSeasonSums(const std::string& database)
{
    std::array<store::Table, 3> performances;
    std::array<store::Table, sumTables> sums;
    for (Category c : allCategories)
        openBound(performances[static_cast<std::size_t>(c)], database, tablesOf(c).table, tablesOf(c).birdIndex);
    for (std::size_t i = 0; i < sums.size(); ++i)
        openBound(sums[i], database, sumTableName(i));

    // Declared after the tables, so they roll back before the tables close.
    std::array<std::optional<store::Transaction>, 3> performanceUnits;
    std::array<std::optional<store::Transaction>, sumTables> sumUnits;
    for (std::size_t i = 0; i < performances.size(); ++i)
        performanceUnits[i].emplace(performances[i]);
    for (std::size_t i = 0; i < sums.size(); ++i) {
        sumUnits[i].emplace(sums[i]);
        sums[i].emptyTable();
    }

    for (Category c : allCategories) {
        const auto i = static_cast<std::size_t>(c);
        // Flags are set afresh below; one left from an earlier call would keep a
        // performance out of every later total.
        buildCategorySum(performances[i], sums[i], tablesOf(c).counted, c != Category::Short);
    }
    AllDistances(database).build();
    for (auto& table : sums)
        roundSums(table);

    for (auto& unit : performanceUnits)
        unit->commit();
    for (auto& unit : sumUnits)
        unit->commit();
}

}
