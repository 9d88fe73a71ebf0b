// The REDEV league's per-race and season tables and the best-bird tables of the
// schemes. Made at every level, although the league runs only for a club.
#include "catalogue_build.h"

namespace catalogue::build {

// The per-race tables hold one row per bird and race, the season sums one row per bird. A bird is
// identified by Letters, Year and RingNo together throughout.
Family redevFamily()
{
    // RedevTemp does not use this list. It spells out its own 17 fields: these 15 without Flag,
    // plus ScoreP, Score and Pos. A field added here has to be added there by hand if the work
    // table needs it.
    const Fields raceRow = {text("Letters", 10), text("Year", 4), text("RingNo", 8), text("RaceName", 23),
                            text("ClubName", 30), text("MemberName", 35), real("Distance"), text("BirdSex", 8),
                            text("Province", 30), integer("ClubPosition"), integer("ClubMembers"),
                            integer("ClubPigeons"), real("ClubEfficient"), date("ReleaseDate"), text("Flag", 1)};
    const Fields sum = {text("Letters", 10), text("Year", 4), text("RingNo", 8), text("MemberName", 35),
                        text("BirdSex", 1), real("ClubEfficient"), integer("Score"), integer("ScoreP"),
                        integer("Pos"), integer("ScoreTot")};
    // Keeps the races of one bird together and sorts them by ClubEfficient, lowest first.
    const char* const raceOrder = "Letters;Year;Ringno;ClubEfficient;RaceName";
    // Ranks birds by ScoreP, then ClubEfficient, both ascending, with the ring fields settling
    // ties. A bird with ScoreP 1 and ClubEfficient 3.0 comes before one with ScoreP 2 and
    // ClubEfficient 0.5.
    const char* const sumOrder = "ScoreP;ClubEfficient;Letters;Year;Ringno";

    // The second argument is the name of the index, not its fields; those are the same for all
    // three distances. The key allows a bird only once per race.
    auto raceTable = [&](const char* name, const char* order) {
        return table(name, raceRow,
                     {primary("Letters;Year;Ringno;RaceName"), index(order, raceOrder, CaseInsensitive)});
    };
    // The field list is a parameter because RedevAllSum leaves out ScoreTot. Whatever list is
    // passed must still contain the ring fields, ScoreP and ClubEfficient, since the key and the
    // index use them.
    auto sumTable = [&](const char* name, const char* order, const Fields& fields) {
        return table(name, fields, {primary("Letters;Year;Ringno"), index(order, sumOrder, CaseInsensitive)});
    };

    // BestBird4 has MemberName in its key and BestBird3 does not. A ring entered under two member
    // names in one scheme can thus have two rows in BestBird4 but only one in BestBird3. RedevTemp
    // starts its key with ScoreP, so reading it in key order already gives the ranking. BestTemp
    // has no key, so nothing there keeps equal rows apart. Of the tables here, only the two
    // BestBird tables are registered.
    return {
        raceTable("RedevShort", "ShortBird"),
        raceTable("RedevMiddle", "MidBird"),
        raceTable("RedevLong", "LongBird"),
        scratch("RedevTemp",
                {integer("ScoreP"), real("ClubEfficient"), text("Letters", 10), text("Year", 4), text("RingNo", 8),
                 text("RaceName", 23), text("ClubName", 30), text("MemberName", 35), real("Distance"),
                 text("BirdSex", 8), text("Province", 30), integer("ClubPosition"), integer("ClubMembers"),
                 integer("ClubPigeons"), integer("Score"), integer("Pos"), date("ReleaseDate")},
                {primary("ScoreP;ClubEfficient;Letters;Year;Ringno;RaceName"),
                 index("TempBird", "Letters;Year;Ringno;RaceName", CaseInsensitive)}),
        sumTable("RedevShortSum", "ShortSum", sum),
        sumTable("RedevMiddleSum", "MidSum", sum),
        sumTable("RedevLongSum", "LongSum", sum),
        sumTable("RedevAllSum", "AllSum", without(sum, {"ScoreTot"})),
        table("BestBird4",
              {text("SchemeName", 40), text("MemberName", 35), text("Letters", 10), text("Year", 4),
               text("RingNo", 8), integer("Points"), text("Organisation", 10), integer("ScoreNo"), text("Sex", 1),
               text("Colour", 8)},
              {primary("SchemeName;MemberName;Letters;Year;Ringno"),
               index("BBestDex", "SchemeName;Points;MemberName", Descending)})
            .registered(),
        // Keyed by the ring alone.
        table("BestBird3",
              {text("SchemeName", 40), text("Letters", 10), text("Year", 4), text("RingNo", 8),
               text("MemberName", 35), integer("Points"), text("Organisation", 10), integer("ScoreNo"),
               text("Sex", 1), text("Colour", 8)},
              {primary("SchemeName;Letters;Year;Ringno"),
               index("BBestDex3", "SchemeName;Points;MemberName", Descending)})
            .registered(),
        scratch("BestTemp",
                {text("MemberName", 35), text("Letters", 10), text("Year", 4), text("RingNo", 8), integer("Points"),
                 text("Organisation", 10), integer("Position"), integer("ScoreNo"), text("Sex", 1),
                 text("Colour", 8)}),
        scratch("BestTemp1",
                {text("MemberName", 35), real("Points"), text("Organisation", 10), integer("Position"),
                 real("Time"), real("Distance"), text("WinTime", 8), text("Part", 1)},
                {primary("MemberName;Points"), index("Best1Dex", "Part;Points;MemberName", Descending)}),
    };
}

}
