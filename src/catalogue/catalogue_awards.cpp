// The CRPU and UPR award tables: per race, one row per scoring bird or loft, by
// age and distance class. Within a family every bird table shares one layout and
// every loft table another; only the names differ.
#include "catalogue_build.h"

namespace catalogue::build {

namespace {

// Two static lists of table names are turned into registered catalogue entries, one family for
// each list. A loop takes a list row, picks the field list its kind calls for and builds the index
// peculiar to that kind, then awardTable adds the primary key and the points indexes that all of
// them share. The result is plain data: a table is made from it later, when the catalogue is
// applied.
enum class Kind { Bird, BirdMidOrder, Loft };

// The index prefix is written out because the names follow no single rule: OldBirdL and
// YoungBirdLong both use the class letter L.
struct AwardTable {
    const char* name;
    const char* indexPrefix;   // age word, B or L, class letter: "OldBS"
    // BirdMidOrder changes the column order alone; awardTable tests for Loft and so keys it like
    // any other bird table.
    Kind kind;
};

// Keys, the two points orders every award table has, and the table's own last index.
CatalogueEntry awardTable(const AwardTable& t, const Fields& fields, IndexDef own)
{
    const std::string prefix = t.indexPrefix;
    // The key allows one row per club, race and ring in a bird table, but one per club, race and
    // flyer in a loft table. For OldBirdShort the named indexes come out as OldBSPointC,
    // OldBSPointF and the caller's OldBSRing. A layout passed in must hold all the columns named
    // here, which are matched to it without regard to case (Racename for RaceName).
    return table(t.name, fields,
                 {primary(t.kind == Kind::Loft ? "ClubName;Racename;Flyer" : "ClubName;Racename;BandNo;Letters;Year"),
                  index(prefix + "PointC", "Points;ClubName;Flyer;BandNo;Letters;Year;RaceName", Descending),
                  index(prefix + "PointF", "Points;Flyer;BandNo;Letters;Year;RaceName", Descending), std::move(own)})
        .registered();
}

// Each member's races together, best points first.
IndexDef flyIndex(const AwardTable& t)
{
    // Flyer leads so that one member's rows lie together; for OldLoftMid the name becomes
    // OldLMFly.
    return index(std::string(t.indexPrefix) + "Fly", "Flyer;ClubName;Points;RaceName;BandNo;Letters;Year", Descending);
}

// The eight columns that open all three bird layouts; a change here alters both families.
Fields birdHead()
{
    return {text("Clubname", 30), text("RaceName", 23), text("BandNo", 7), text("Letters", 10),
            text("Year", 4), real("Distance"), date("RaceDate"), integer("Flyers")};
}

}

Family crpuAwardFamily()
{
    // These are the names of the tables as stored. Under a changed name the next opening finds no
    // table and creates a new one, while the rows stay behind under the old name.
    static const AwardTable tables[] = {
        {"OldBirdShort", "OldBS", Kind::Bird},     {"YoungBirdShort", "YoungBS", Kind::Bird},
        {"YearBirdShort", "YearBS", Kind::Bird},   {"OldBirdMid", "OldBM", Kind::Bird},
        {"YoungBirdMid", "YoungBM", Kind::Bird},   {"YearBirdMid", "YearBM", Kind::Bird},
        {"OldBirdL", "OldBL", Kind::Bird},         {"YoungBirdLong", "YoungBL", Kind::Bird},
        {"YearBirdLong", "YearBL", Kind::Bird},    {"OldBirdAll", "OldBA", Kind::Bird},
        {"YoungBirdAll", "YoungBA", Kind::Bird},   {"YearBirdAll", "YearBA", Kind::Bird},
        {"OldLoftMid", "OldLM", Kind::Loft},       {"YoungLoftMid", "YoungLM", Kind::Loft},
        {"OldLoftShort", "OldLS", Kind::Loft},     {"YoungLoftShort", "YoungLS", Kind::Loft},
        {"OldLoftL", "OldLL", Kind::Loft},         {"YoungLoftLong", "YoungLL", Kind::Loft},
        {"OldLoftAll", "OldLA", Kind::Loft},       {"YoungLoftAll", "YoungLA", Kind::Loft},
    };
    const Fields bird = join({birdHead(), {integer("Birds"), integer("Position"), text("Flyer", 35), real("Points")}});
    // The member's first three scoring birds side by side.
    const Fields loft = {
        text("Clubname", 30), text("RaceName", 23), text("Flyer", 35), text("BandNo", 7), text("Letters", 10),
        text("Year", 4), text("BandNo1", 7), text("Letters1", 10), text("Year1", 4), integer("Pos1"),
        text("BandNo2", 7), text("Letters2", 10), text("Year2", 4), integer("Pos2"), real("PointsA"),
        real("PointsB"), real("PointsC"), real("Distance"), date("RaceDate"), integer("Flyers"), integer("Birds"),
        integer("Position"), real("Points")};

    Family family;
    for (const auto& t : tables) {
        // Loft tables are searched by flyer, bird tables by ring, so the last index depends on the
        // kind. YearBirdMid, for example, gets YearBMRing, which brings one bird's rows together.
        if (t.kind == Kind::Loft)
            family.push_back(awardTable(t, loft, flyIndex(t)));
        else
            family.push_back(awardTable(t, bird, index(std::string(t.indexPrefix) + "Ring",
                                                       "BandNo;Letters;Year;ClubName;Points", Descending)));
    }
    return family;
}

Family uprAwardFamily()
{
    static const AwardTable tables[] = {
        {"UOldBirdShort", "UOldBS", Kind::Bird},          {"UYoungBirdShort", "UYoungBS", Kind::Bird},
        {"UOldBirdMid", "UOldBM", Kind::BirdMidOrder},    {"UYoungBirdMid", "UYoungBM", Kind::BirdMidOrder},
        {"UOldBirdL", "UOldBL", Kind::Bird},              {"UYoungBirdLong", "UYoungBL", Kind::Bird},
        {"UOldBirdAll", "UOldBA", Kind::Bird},            {"UYoungBirdAll", "UYoungBA", Kind::Bird},
        {"UOldLoftMid", "UOldLM", Kind::Loft},            {"UYoungLoftMid", "UYoungLM", Kind::Loft},
        {"UOldLoftShort", "UOldLS", Kind::Loft},          {"UYoungLoftShort", "UYoungLS", Kind::Loft},
        {"UOldLoftL", "UOldLL", Kind::Loft},              {"UYoungLoftLong", "UYoungLL", Kind::Loft},
        {"UOldLoftAll", "UOldLA", Kind::Loft},            {"UYoungLoftAll", "UYoungLA", Kind::Loft},
    };
    const Fields bird = join({birdHead(), {integer("Birds"), integer("Position"), integer("BirdsShipped"),
                                          text("Flyer", 35), real("Points")}});
    // The two Mid bird tables keep BirdsShipped right after Flyers.
    const Fields birdMid = join({birdHead(), {integer("BirdsShipped"), integer("Birds"), integer("Position"),
                                             text("Flyer", 35), real("Points")}});
    // The same thirteen columns as the bird layout, with Flyer moved up to third place; a single
    // ring is kept per row, unlike the CRPU loft tables.
    const Fields loft = {text("Clubname", 30), text("RaceName", 23), text("Flyer", 35), text("BandNo", 7),
                         text("Letters", 10), text("Year", 4), real("Distance"), date("RaceDate"),
                         integer("Flyers"), integer("Birds"), integer("Position"), integer("BirdsShipped"),
                         real("Points")};

    Family family;
    for (const auto& t : tables) {
        // Both bird kinds share the else branch and differ there in layout only: BirdsShipped is
        // column 9 in UOldBirdMid and column 11 in UOldBirdShort.
        if (t.kind == Kind::Loft)
            family.push_back(awardTable(t, loft, flyIndex(t)));
        else   // found by ring, club and race whatever the case of the letters
            family.push_back(awardTable(t, t.kind == Kind::BirdMidOrder ? birdMid : bird,
                                        index(std::string(t.indexPrefix) + "Ring",
                                              "BandNo;Letters;Year;ClubName;RaceName", CaseInsensitive)));
    }
    return family;
}

}
