// The table work of the main option window's showing step: the `FixList` row of a
// first opening and the seeding of `RacePlaces`.
// Each call opens what it needs and closes it again; engine errors propagate. An
// organisation that can only be shown (organisation::onlyShown, asked of its
// register) is only read: neither writes there.
#pragma once
#include <string>

namespace app {

// True at the organisation's first opening, known by `FixList` having no row; the
// row is then posted with `OrgName` := the organisation's name. False, with
// nothing written, where the organisation can only be shown.
bool beginFirstOpening(const std::string& database, const std::string& organisationName);

enum class MemberListWindow { None, MemberClubs, MemberFederations };

// What a first opening asks after the fixed information, by `OrganisationLevel`:
// nothing for a club, the member clubs for a division or federation, the member
// federations for a combine.
MemberListWindow firstOpeningMemberList(const std::string& level);

// While `RacePlaces` is empty, one row per race of `RaceMap1` in the programme's key
// order, with `Places` left empty; a race name met twice gets one row. A
// `RacePlaces` with rows is left alone, and so is one that can only be shown.
// Returns the rows written.
int seedRacePlaces(const std::string& database);

}
