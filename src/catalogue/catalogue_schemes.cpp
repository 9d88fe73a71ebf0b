// Scheme and competition definitions and the lists that go with them. The
// catalogue writes no rows here; the scheme windows add the special rows.
#include "catalogue_build.h"

namespace catalogue::build {

// Returns the entries by value, in the order listed. Tables keyed on SchemeName first keep one
// scheme's rows together, and the fields after it tell those rows apart: SchemeSecondList can hold
// Number 1 once for each scheme, but not twice for the same one. RacePlacesTemp and
// SchemeDetailTemp declare no primary key, so equal rows can stand in them side by side.
Family schemeDefinitionFamily()
{
    // Shared by SchemeRegister and SchemeTemp, so a column added here reaches both. SchemeRegister
    // gets Calc joined on after these fourteen, which makes fifteen; code that moves rows between
    // the two must allow for SchemeTemp having no Calc.
    const Fields scheme = {text("SchemeName", 40), text("Race", 8), text("Member", 8), text("Bird", 8),
                           text("Award", 6), text("SpecialLimit", 10), text("PointBasis", 8), integer("Places"),
                           text("PlaceVar", 8), text("PlaceFixVar", 8), integer("MemberLimit"),
                           integer("NightLimit"), integer("BirdLimit"), integer("ClubLimit")};

    // The key lists are part of the layout. Taking a field out of a primary key makes rows collide
    // that were distinct before: without ID, GroupDetail could hold a single member for a group.
    // In SchemeBirds the key leaves out Organisation, so the same ring under one scheme and member
    // is one row whatever organisation it names.
    return {
        table("SchemeRegister", join({scheme, {text("Calc", 1)}}), {primary("SchemeName")}).registered(),
        table("GroupDetail",
              {text("GroupName", 20), integer("ID"), text("MemberName", 35), text("RaceName", 23), text("MemNo", 10),
               text("RingNo", 8), text("Letters", 6), text("Year", 6)},
              {primary("GroupName;ID")})
            .registered(),
        table("SchemeGroups", {text("GroupName", 20)}, {primary("GroupName")}).registered(),
        scratch("SchemeTemp", scheme, {primary("SchemeName")}),
        table("SchemeRaces", {text("SchemeName", 40), text("RaceName", 23)}, {primary("SchemeName;RaceName")})
            .registered(),
        table("SchemeMembers", {text("SchemeName", 40), text("MemNo", 10), text("MemberName", 35), text("Part", 1)},
              {primary("SchemeName;MemNo"), index("BestMem", "SchemeName;Part;MemNo", Descending | CaseInsensitive)})
            .registered(),
        table("SchemeBirds",
              {text("SchemeName", 40), text("MemberName", 35), text("Letters", 10), text("Year", 4),
               text("RingNo", 8), integer("Points"), text("Organisation", 10)},
              {primary("SchemeName;MemberName;Letters;Year;Ringno"),
               index("BestDex", "SchemeName;Points", Descending)})
            .registered(),
        table("SchemeBirdGroup",
              {text("SchemeName", 40), text("Group", 20), text("SpesField", 15), text("Contents", 15)},
              {primary("SchemeName;Group")})
            .registered(),
        table("SchemeSecondList",
              {text("SchemeName", 40), integer("Number"), text("PositionRange", 20), integer("Points")},
              {primary("SchemeName;Number")})
            .registered(),
        table("SchemesSpecialList",
              {text("SchemeName", 40), integer("Number"), text("Position", 20), integer("Points")},
              {primary("SchemeName;Number")})
            .registered(),
        table("SchemeClubLimitList", {text("RaceName", 23), text("Clubname", 30), integer("Limit")},
              {primary("RaceName;Clubname")}),
        // SchemeName is 23 wide here: longer names meet on their first 23 characters.
        table("SchemeRacePlaces", {text("SchemeName", 23), text("RaceName", 23), integer("Places")},
              {primary("SchemeName;RaceName")})
            .registered(),
        scratch("RacePlacesTemp", {text("RaceName", 23), integer("Places")}),
        scratch("SchemeDetailTemp",
                {text("MemberName", 35), text("Letters", 10), text("Year", 4), text("RingNo", 8),
                 text("RaceName", 23)}),
    };
}

}
