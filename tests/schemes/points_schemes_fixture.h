// Points schemes over small races: a scheme row flagged for the run with the
// words a test changes, its lists, and the engine's rows read back by member.
#pragma once
#include "schemes_fixture.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class PointsSchemesTest : public SchemesTest {
protected:
    // A flagged "Points" scheme over all races, members and birds, 20 places,
    // basis "FirstN", with `more` replacing any of these.
    void addPointsScheme(const std::string& name, const testsupport::FieldValues& more = {}) const;
    // List rows (number, points) of `SchemeSecondList` or `SchemesSpecialList`.
    void addList(const char* table, const std::string& scheme, const std::vector<std::pair<int, int>>& rows) const;
    void addSchemeMembers(const std::string& scheme, const std::vector<std::string>& memNos) const;
    // The race's programme row under another type.
    void setRaceType(const std::string& race, const std::string& type) const;

    // Member A at positions 2, 5 and 14, B at 1 and 25, the other places of 30
    // each a member of its own ("F3" ..); velocity 2000 − 10 × position.
    static std::vector<Bird> placedField();

    // One field of the scheme's member rows in the race, by `MemNo` ("" empty).
    std::map<std::string, std::string> memberRows(const std::string& scheme, const std::string& race,
                                                  const std::string& field = "Points") const;
};
