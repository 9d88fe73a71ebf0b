/*
 * Fills the scheme result tables row by row and reads the points sheet back, so a test can choose
 * the exact points, races and members a sheet is built from without running the engine. The row
 * helpers write to the open folder, while `scheme` only builds a register row in memory for the
 * test to pass on. The one piece of state is the race counter, which dates the flown races.
 */
#include "scheme_sheets_fixture.h"

#include "schemes/points_sheet.h"

void SchemeSheetsTest::addFlownRace(const std::string& race, const std::string& type, const std::string& flown)
{
    // The counter goes up before it is used, so the first race is dated 46001 and the second
    // 46002. Emptying the tables does not reset it, so later cases simply carry on with later
    // dates.
    addRow("RaceMap1", {{"RaceName", race}, {"RaceType", type}, {"Flown", flown}, {"RaceDate", 46000.0 + ++m_races}});
}

void SchemeSheetsTest::addPoints(const std::string& scheme, const std::string& memNo, const std::string& race,
                                 long long points, double uniRates, const std::string& club,
                                 const std::string& subName, const std::string& name) const
{
    // Points rows carry the name that `resultSchemeName` gives, while listed races and members are
    // stored under the scheme name as passed. Writing the plain name here could leave the points
    // unmatched to their scheme.
    addRow("MainPointsRecord1", {{"MemNo", memNo},
                                 {"RaceName", race},
                                 {"SchemeName", schemes::resultSchemeName(scheme)},
                                 {"SchemeSubName", subName},
                                 {"MemberName", name.empty() ? "Flyer " + memNo : name},
                                 {"Points", points},
                                 {"UniRates", uniRates},
                                 {"OrgName", club}});
}

void SchemeSheetsTest::addListedRace(const std::string& scheme, const std::string& race) const
{
    addRow("SchemeRaces", {{"SchemeName", scheme}, {"RaceName", race}});
}

void SchemeSheetsTest::addSchemeMember(const std::string& scheme, const std::string& memNo, const std::string& part,
                                       const std::string& name) const
{
    addRow("SchemeMembers",
           {{"SchemeName", scheme}, {"MemNo", memNo}, {"MemberName", name.empty() ? "Flyer " + memNo : name},
            {"Part", part}});
}

schemes::SchemeRow SchemeSheetsTest::scheme(const std::string& name, const std::string& award,
                                            const std::string& bird, const std::string& pointBasis)
{
    schemes::SchemeRow row;
    row.name = name;
    row.award = award;
    row.bird = bird;
    row.pointBasis = pointBasis;
    row.member = "All";
    return row;
}

std::vector<std::string> SchemeSheetsTest::sheet(const std::string& field, const std::string& index) const
{
    return column(schemes::pointsSheetTable, field, index);
}

void SchemeSheetsTest::emptySchemeTables() const
{
    for (const char* table : {"RaceMap1", "MainPointsRecord1", "SchemeRaces", "SchemeMembers", "MembersList1"})
        store::Table(folder(), table).emptyTable();
}
