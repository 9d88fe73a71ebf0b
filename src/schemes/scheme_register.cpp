/*
 * Turns rows of the register into `SchemeRow` values and tells reserved and nomination names from
 * other texts. `flaggedSchemes` copies the rows out, so its result no longer depends on the table.
 */
#include "scheme_register.h"

#include "store/field_values.h"
#include "store/table.h"

namespace schemes {

bool isReservedName(std::string_view name)
{
    return name == memberLimitName || name == crpuAwardsName || name == uprAwardsName;
}

// The words are compared exactly, so "selected" in small letters counts as a nomination name,
// while "3" is a listed word and does not.
bool isNominationName(std::string_view bird) { return !bird.empty() && !readWord(birdModes, bird); }

std::string resultSchemeName(const std::string& schemeName)
{
    return store::cutText(schemeName, resultSchemeNameWidth);
}

namespace {

std::int64_t wholeOrZero(const store::Table& table, const char* field)
{
    // The null test comes first, so an empty field gives 0 without being read as a number.
    return table.isNull(field) ? 0 : table.asInteger(field);
}

}

SchemeRow readSchemeRow(const store::Table& t)
{
    SchemeRow row;
    row.name = t.asString("SchemeName");
    row.race = t.asString("Race");
    row.member = t.asString("Member");
    row.bird = t.asString("Bird");
    row.award = t.asString("Award");
    row.specialLimit = t.asString("SpecialLimit");
    row.pointBasis = t.asString("PointBasis");
    row.placeVar = t.asString("PlaceVar");
    row.placeFixVar = t.asString("PlaceFixVar");
    row.places = wholeOrZero(t, "Places");
    row.memberLimit = wholeOrZero(t, "MemberLimit");
    row.nightLimit = wholeOrZero(t, "NightLimit");
    return row;
}

std::vector<SchemeRow> flaggedSchemes(const std::string& database)
{
    store::Table table(database, schemeRegisterTable);
    // Set before opening, so that the walk meets only the flagged rows.
    table.setFilter("Calc", std::string(calcYes));
    table.open();
    std::vector<SchemeRow> rows;
    for (table.first(); !table.eof(); table.next())
        rows.push_back(readSchemeRow(table));
    return rows;
}

}
