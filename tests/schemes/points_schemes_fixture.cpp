/*
 * Prepares and reads back what the points tests share. Scheme rows, lists, members and race types
 * are written to their tables before a run, and `memberRows` picks one scheme's and race's values
 * out of the engine's rows afterwards. The fixed field of 30 birds lets expected points be worked
 * out by hand.
 */
#include "points_schemes_fixture.h"

#include "schemes/scheme_register.h"

void PointsSchemesTest::addPointsScheme(const std::string& name, const testsupport::FieldValues& more) const
{
    testsupport::FieldValues row = {{"Calc", "Y"},    {"Award", "Points"},      {"Race", "All"}, {"Member", "All"},
                                    {"Bird", "All"},  {"PointBasis", "FirstN"}, {"Places", 20}};
    // Goes in after the defaults, so a field named again, such as "Places", ends with the test's
    // value.
    row.insert(row.end(), more.begin(), more.end());
    addScheme(name, row);
}

void PointsSchemesTest::addList(const char* table, const std::string& scheme,
                                const std::vector<std::pair<int, int>>& rows) const
{
    for (const auto& [number, points] : rows)
        addRow(table, {{"SchemeName", scheme}, {"Number", number}, {"Points", points}});
}

void PointsSchemesTest::addSchemeMembers(const std::string& scheme, const std::vector<std::string>& memNos) const
{
    for (const std::string& memNo : memNos)
        addRow("SchemeMembers", {{"SchemeName", scheme}, {"MemNo", memNo}, {"MemberName", "M " + memNo}});
}

void PointsSchemesTest::setRaceType(const std::string& race, const std::string& type) const
{
    store::Table programme(folder(), "RaceMap1");
    programme.open();
    // The race must have been added before. If it is missing, the helper returns here and changes
    // nothing.
    ASSERT_TRUE(programme.findKey({race}));
    programme.edit();
    programme.setString("RaceType", type);
    programme.post();
}

std::vector<SchemesTest::Bird> PointsSchemesTest::placedField()
{
    std::vector<Bird> birds;
    for (int position = 1; position <= 30; ++position) {
        std::string member = "F" + std::to_string(position);
        // Member and position make the ring: A's birds are A2, A5 and A14.
        if (position == 2 || position == 5 || position == 14)
            member = "A";
        if (position == 1 || position == 25)
            member = "B";
        birds.emplace_back(member, member + std::to_string(position), 2000 - 10 * position);
    }
    return birds;
}

std::map<std::string, std::string> PointsSchemesTest::memberRows(const std::string& scheme, const std::string& race,
                                                                 const std::string& field) const
{
    const auto memNos = column("MainPointsRecord1", "MemNo");
    const auto schemes = column("MainPointsRecord1", "SchemeName");
    const auto races = column("MainPointsRecord1", "RaceName");
    const auto values = column("MainPointsRecord1", field);
    std::map<std::string, std::string> out;
    // The columns run side by side by index. The scheme is compared in the form the results store
    // it; a second row of a member would replace the first.
    for (std::size_t i = 0; i < memNos.size(); ++i)
        if (schemes[i] == schemes::resultSchemeName(scheme) && races[i] == race)
            out[memNos[i]] = values[i];
    return out;
}
