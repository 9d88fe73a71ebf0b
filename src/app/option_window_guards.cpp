/*
 * Decides whether an option window may open by looking for rows in the tables it depends on,
 * opened afresh at each question.
 */
#include "option_window_guards.h"

#include "store/table.h"

namespace app {

namespace {

bool hasRows(const std::string& database, const char* table)
{
    store::Table t(database, table);
    t.open();
    return !t.isEmpty();
}

}

std::optional<std::string> optionRefusal(OptionNeeds needs, const std::string& database)
{
    // With both tables empty, the races text is the one returned.
    if (needs == OptionNeeds::RacesThenMembers && !hasRows(database, "RaceMap1"))
        return racesFirstText;
    if (!hasRows(database, "MembersList1"))
        return membersFirstText;
    return std::nullopt;
}

}
