// Season points per scheme, race and member or bird, and the work tables the
// scheme result views and the union award summaries copy rows into.
#include "catalogue_build.h"

namespace catalogue::build {

// The three tables built on the common points list differ mainly in how much their keys tell
// apart. MainPointsRecord1 separates member, race, scheme and sub-scheme, PointTemp leaves out the
// sub-scheme, and PointTemp1 keeps the member alone.
Family schemePointsFamily()
{
    // MainPointsRecord1 and PointTemp1 take these 12 fields as they are, and PointTemp adds
    // Position as a thirteenth. A change here therefore reaches all three. Distance is also named
    // in the retyping of MainPointsRecord1, so renaming it means changing that too.
    const Fields points = {text("MemNo", 10), text("RaceName", 23), text("SchemeName", 30),
                           text("SchemeSubName", 15), text("MemberName", 35), integer("Points"), real("UniRates"),
                           text("BirdSex", 1), integer("Distance"), integer("RaceNumber"), integer("NomNumber"),
                           text("OrgName", 30)};

    // Check the target's key before copying rows. A member with two sub-schemes in one race and
    // scheme has two rows in MainPointsRecord1, but their keys coincide in PointTemp; in
    // PointTemp1, rows from any two races of that member coincide as well. The descending indexes
    // that end in Points list the best score first within the fields before it. UniDex4 and
    // UniDex5 cover the same fields, one descending and the other ascending without regard to
    // case.
    return {
        // Distance is registered as Float although it holds whole units.
        table("MainPointsRecord1", points,
              {primary("MemNo;RaceName;SchemeName;SchemeSubName"),
               index("RacDex", "SchemeName;RaceName;Points", Descending),
               index("PonDex", "SchemeName;Points", Descending),
               index("UniDex", "SchemeName;RaceName;SchemeSubName;MemNo;UniRates", Descending),
               index("SomDex", "SchemeName;MemNo", Descending),
               index("UniDex1", "SchemeName;SchemeSubName;MemNo;UniRates", Descending),
               index("RacClubDex", "SchemeName;RaceName;OrgName;Points", Descending),
               index("RClubDex", "SchemeName;OrgName;Points", Descending),
               index("PClubDex", "OrgName;RaceName;SchemeName;SchemeSubName", Descending),
               index("UniDex4", "SchemeName;RaceName;Unirates", Descending),
               index("UniDex5", "SchemeName;RaceName;Unirates", CaseInsensitive)})
            .registeredRetyped({{"Distance", "Float"}}),
        scratch("BirdDetail",
                {text("RaceName", 23), date("RaceDate"), real("Distance"), integer("Flyers"), integer("Birds"),
                 integer("Position"), real("Points"), text("Points1", 10), text("Group", 7)},
                {primary("RaceName;RaceDate"), index("BPoint", "Points;RaceName;RaceDate", Descending)}),
        scratch("PointTemp", join({points, {integer("Position")}}),
                {primary("MemNo;RaceName;SchemeName"), index("SUniDex", "UniRates", CaseInsensitive),
                 index("SNomDex", "NomNumber;UniRates", CaseInsensitive),
                 index("SNorDex", "SchemeName;", CaseInsensitive), index("SPonDex", "Points", Descending),
                 index("SPUniDex", "UniRates;MemNo;RaceName", Descending)}),
        // The starting layout; the scheme result view re-creates it per scheme.
        scratch("PointTemp3", {text("MemNo", 10), text("MemberName", 35), real("Points"), text("OrgName", 30)},
                {primary("MemNo"), index("Pon3", "Points", Descending), index("Pon4", "OrgName", CaseInsensitive)}),
        scratch("PointTemp1", points, {primary("MemNo"), index("SUniDex", "Unirates;", CaseInsensitive)}),
        table("MembersRaceList1",
              {text("SchemeName", 40), text("RaceName", 23), text("MemNo", 10), text("Letters", 10), text("Year", 4),
               text("RingNo", 8), integer("Position")},
              {primary("SchemeName;RaceName;MemNo;Letters;Year;Ringno"),
               index("SMemDex", "SchemeName;RaceName;MemNo;Position", CaseInsensitive)})
            .registered(),
    };
}

}
