// Members' distances to the race stations and the work tables in which the
// race entry, the result reports and the prints assemble their rows.
#include "catalogue_build.h"
#include "race_file.h"

namespace catalogue::build {

// Eight entries are assembled here, of which DistanceRecord alone is kept and registered; the
// others are scratch tables. RaceTemp and RaceTemp1 are joined from common column groups, one of
// them cut out of the race file's own layout from DivName to CatagoryB. A column added between
// those two there therefore appears in both, and renaming either end makes fieldsFromTo throw.
// That layout is asked for at Club level with an empty name, whatever the organisation's level,
// since just its fields are used.
Family distanceAndResultFamily()
{
    // Same column order as the primary key of RaceTemp1, which these four columns open.
    const Fields ring = {text("MemNo", 10), text("Letters", 10), text("Year", 4), text("RingNo", 8)};
    // The per-level names, positions, counts, co-efficients and categories of a race file row.
    const Fields levelResults = fieldsFromTo(raceFileDef("", race::Level::Club).fields, "DivName", "CatagoryB");
    // NightTimeN is not in this group: RaceTemp adds it straight after, and RaceTemp1 does without
    // it.
    const Fields release = {stamp("ReleaseDateTime"), timeOfDay("ReleaseTime"), date("ReleaseDate"),
                            stamp("StartClockDateTime"), timeOfDay("NightTime")};
    // Kept apart from the release columns so that RaceTemp can put NightTimeN between the two
    // groups.
    const Fields clocked = {timeOfDay("BirdClockTime"), stamp("BirdClockDateTime"), date("BirdClockDate"),
                            integer("VarLimit"), text("MarLimit", 1), text("Group", 1), text("OrgName", 30),
                            integer("ClubPoint"), stamp("EndClockDateTime")};

    // RaceTemp has no key, so equal rows may stand side by side. RaceTemp1 is keyed without
    // RaceName and holds a bird once per member, whereas RaceTemp3 and RaceTemp4 have the race in
    // their keys. Its indexes sort on the numeric Velocity1 because the text in Velocity would put
    // 987.5 above 1012.3. The unique indexes DisOrg and CertB contain all the columns of their
    // table's primary key, so they refuse no row that the key would accept.
    return {
        table("DistanceRecord",
              {text("MemNo", 10), text("RaceName", 23), real("Distance"), text("MemberName", 35), text("OrgName", 30)},
              {primary("MemNo;RaceName"), index("DisOrg", "OrgName;MemNo;RaceName", Unique)})
            .registered(),
        scratch("DistanceTemp",
                {text("MemNo", 10), text("MemberName", 35), text("Latitude", 15), text("Longitude", 15)},
                {primary("MemNo")}),
        scratch("DistanceTemp1",
                {text("MemNo", 10), text("RaceName", 23), real("Distance"), text("MemberName", 35)}),
        // Printable rows: velocity, distance and clock variation as formatted text.
        scratch("RaceTemp",
                join({ring,
                      {text("Velocity", 12), text("ClubName", 30), text("MemberName", 35), text("Distance", 12),
                       text("ClockVar", 5), text("BirdColour", 8), text("BirdSex", 8)},
                      levelResults, release, {text("NightTimeN", 8)}, clocked, {text("StateNom", 12)}})),
        scratch("RaceTemp1",
                join({ring,
                      {text("Velocity", 12), real("Velocity1"), text("ClubName", 30), text("MemberName", 35),
                       text("Distance", 12), text("ClockVar", 5), text("RaceName", 23), text("BirdColour", 8),
                       text("BirdSex", 8)},
                      levelResults, release, clocked, {text("StateNom", 5)}}),
                {primary("MemNo;Letters;Year;RingNo"),
                 index("LastDex", "Velocity1;RingNo;Letters;Year", Descending),
                 index("TmemDex", "MemNo;Velocity1;RingNo;Letters;Year", Descending)}),
        scratch("RaceTemp3",
                {text("MemNo", 10), integer("Position"), text("Letters", 10), text("Year", 4), text("RingNo", 8),
                 text("RaceName", 23), text("ClubName", 30), text("MemberName", 35), real("Distance"),
                 real("Velocity"), text("BirdColour", 8), text("BirdSex", 8), integer("ClubMembers"),
                 integer("DivMembers"), integer("FedMembers"), integer("CombMembers"), integer("ClubPigeons"),
                 integer("DivPigeons"), integer("FedPigeons"), integer("CombPigeons"), integer("BirdsShipped"),
                 date("ReleaseDate"), timeOfDay("BirdClockTime"), stamp("BirdClockDateTime"),
                 date("BirdClockDate"), text("Group", 1), text("OrgName", 30)},
                {primary("MemNo;Position;Letters;Year;RingNo;RaceName"),
                 index("CertB", "MemNo;Letters;Year;RingNo;Position;RaceName", Unique),
                 index("Racc", "ReleaseDate;RaceName;Position;Letters;Year;RingNo", CaseInsensitive)}),
        scratch("RaceTemp2",
                {integer("Pos"), text("Letters", 10), text("Year", 4), text("RingNo", 8), text("Velocity", 12),
                 text("Distance", 12), text("MemNo", 10), integer("ClockVar"), text("Nominations", 50),
                 stamp("BirdClockTime"), text("BirdColour", 8), text("BirdSex", 8), text("Hours", 2),
                 text("Minutes", 2), text("Seconds", 2)},
                {primary("Pos;Letters;Year;RingNo"), index("SpilDex", "Letters;Year;RingNo", CaseInsensitive)}),
        scratch("RaceTemp4",
                {text("MemberName", 35), text("Letters", 10), text("Year", 4), text("RingNo", 8),
                 text("RaceName", 23), integer("SpesPosition")},
                {primary("MemberName;Letters;Year;RingNo;RaceName")}),
    };
}

}
