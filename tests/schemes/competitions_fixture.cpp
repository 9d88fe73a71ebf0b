/*
 * Adds competitions to the scheme register already marked for calculation, and reads their results
 * back from the points table as a map for one scheme and race.
 */
#include "competitions_fixture.h"

#include "schemes/scheme_register.h"

void CompetitionsTest::addCompetition(const std::string& name, const std::string& award,
                                      const testsupport::FieldValues& more) const
{
    // The caller's fields are appended after these two, not merged with them.
    testsupport::FieldValues row = {{"Calc", "Y"}, {"Award", award}};
    row.insert(row.end(), more.begin(), more.end());
    addScheme(name, row);
}

CompetitionsTest::Rows CompetitionsTest::resultRows(const std::string& scheme, const std::string& race,
                                                    const std::string& key, const std::string& field) const
{
    // The key names one column, or two joined by a slash; without a slash the whole text is the
    // column name.
    const auto slash = key.find('/');
    const auto first = column("MainPointsRecord1", key.substr(0, slash));
    const auto second = slash == std::string::npos ? first : column("MainPointsRecord1", key.substr(slash + 1));
    const auto schemes = column("MainPointsRecord1", "SchemeName");
    const auto races = column("MainPointsRecord1", "RaceName");
    const auto values = column("MainPointsRecord1", field);
    Rows out;
    // Rows with an equal key overwrite each other, the last one standing.
    for (std::size_t i = 0; i < first.size(); ++i)
        if (schemes[i] == schemes::resultSchemeName(scheme) && races[i] == race)
            out[slash == std::string::npos ? first[i] : first[i] + "/" + second[i]] = values[i];
    return out;
}
