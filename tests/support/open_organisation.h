// The shared open-organisation fixture: an organisation folder with the catalogue
// applied, the alias Pavset1 naming it and the shared values describing it, as an
// opening leaves them; and writers for the members and races most tests need.
#pragma once
#include "catalogue_folder.h"

#include <string>
#include <vector>

namespace testsupport {

class OpenOrganisation : public CatalogueFolder {
protected:
    // Opens (again) the organisation "Kestrels" at the level.
    void open(race::Level level = race::Level::Club, int countryIndex = 1);

    void addMember(const std::string& memNo, const std::string& orgName) const;
    // A `RaceMap1` row and, unless `withFile` is false, its race file with these rows.
    void addRace(const std::string& race, const std::string& flown, const std::vector<FieldValues>& rows = {},
                 bool withFile = true) const;
};

}
