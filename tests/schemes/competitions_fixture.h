// Competitions over small races: a flagged competition row, and the engine's
// result rows of one scheme and race read back by the field that tells them apart.
#pragma once
#include "points_schemes_fixture.h"

#include <map>
#include <string>

class CompetitionsTest : public PointsSchemesTest {
protected:
    using Rows = std::map<std::string, std::string>;

    // A flagged scheme of the award, `more` added.
    void addCompetition(const std::string& name, const std::string& award,
                        const testsupport::FieldValues& more = {}) const;

    // `field` of the scheme's rows in the race, by `key` ("" empty). The key may
    // name two fields, "MemNo/SchemeSubName", to join them with "/".
    Rows resultRows(const std::string& scheme, const std::string& race, const std::string& key,
                    const std::string& field) const;
};
