// An organisation folder open as `Pavset1` at one level, with the catalogue applied,
// and writers for what a rename of the organisation reaches: members, races and the
// rows of their race files.
#pragma once
#include "catalogue_folder.h"

#include <string>
#include <utility>
#include <vector>

class FixedInformationTest : public CatalogueFolder {
public:
    // One row's texts by field.
    using Row = std::vector<std::pair<std::string, std::string>>;

protected:
    void TearDown() override;

    // Applies the catalogue at the level and makes the folder the open organisation.
    void open(race::Level level, int countryIndex = 1);

    void addMember(const std::string& memNo, const std::string& orgName) const;
    // A `RaceMap1` row and, unless `withFile` is false, its race file with these rows.
    void addRace(const std::string& race, const std::string& flown, const std::vector<Row>& rows,
                 bool withFile = true) const;

    race::Level m_level = race::Level::Club;
};
