// An organisation above club level, open as `Pavset1`, with the catalogue applied,
// and writers for the rows a club rename reaches: clubs, members, races with their
// race files, distances and points.
#pragma once
#include "open_organisation.h"

#include <string>
#include <utility>
#include <vector>

class MemberClubsTest : public testsupport::OpenOrganisation {
protected:
    void SetUp() override { open(race::Level::Federation); }

    void addClub(const std::string& name, const std::string& changed = "") const;
    // Sets `ChangedName` of the club on the list.
    void setChanged(const std::string& name, const std::string& changed) const;
    // One member's distance to a station and one points row, each naming the club.
    void addDistance(const std::string& memNo, const std::string& club) const;
    void addPoints(const std::string& memNo, const std::string& club) const;

    // Every field a rename may change, of every row, as one list of texts: equal
    // lists before and after mean nothing was renamed anywhere.
    std::vector<std::string> everything(const std::vector<std::string>& raceFiles) const;
};
