/*
 * Connects the pool and nomination engines to the result sheet. byPrintSections() hands out one
 * set of two functions, each of which builds its rows from the context's database, race and level
 * and appends them to the sheet in the order received.
 */
#include "by_sections.h"

#include "nomination_sections.h"
#include "pool_sections.h"
#include "result_sheet.h"

namespace results {

namespace {

void appendNormalPools(const ByPrintContext& context, ResultSheet& sheet)
{
    // Only a club result has its own report kind; the other levels share one.
    const PoolReport report = context.level == race::Level::Club ? PoolReport::ClubResult : PoolReport::Result;
    const auto birds = readPoolBirds(context.database, context.raceName, context.level);
    for (const store::FieldValues& row : normalPoolSections(context.database, context.raceName, context.level, birds,
                                                           report))
        sheet.append(row);
}

void appendNominations(const ByPrintContext& context, ResultSheet& sheet)
{
    const NominationReport report =
        context.level == race::Level::Club ? NominationReport::ClubResult : NominationReport::Result;
    for (const store::FieldValues& row : nominationSections(context.database, context.raceName, context.level, report))
        sheet.append(row);
}

}

ByPrintSections& byPrintSections()
{
    // Built on the first call with both functions in place. Callers get a reference, so a replaced
    // function takes effect for everyone.
    static ByPrintSections sections{appendNormalPools, appendNominations};
    return sections;
}

}
