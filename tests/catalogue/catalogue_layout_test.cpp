// A sample table of every family, created in a folder and read back: field
// order, types and widths, and index fields and options.
#include "catalogue_folder.h"
#include "platform/paths.h"

namespace {

using store::FieldType;

// The position "at" counts from 0, while fieldCount is the size of the whole table. A field
// inserted in front of a probed one therefore changes both numbers. The probes give a width for
// String fields and 0 for the other types.
struct FieldProbe { const char* table; std::size_t fieldCount; std::size_t at; const char* name; FieldType type; int size; };
// The expected options of one index. "unique" is also true for a primary key, and descField is the
// text of the index's own descField, empty in the probes except for USumPoint, which names
// "Races".
struct IndexProbe {
    const char* table;
    const char* index;   // "" = primary key
    const char* fields;
    bool unique, descending, caseInsensitive;
    const char* descField;
};

// Finds an index by name, ignoring case, or the primary key when the name is empty. The pointer
// leads into def.indexes, so it is good only while that definition lives and is unchanged. It is
// null when nothing matches, which callers have to check before reading through it.
const store::IndexDef* indexOf(const store::TableDef& def, const std::string& name)
{
    for (const auto& ix : def.indexes)
        if (name.empty() ? ix.primary : platform::sameNoCase(ix.name, name))
            return &ix;
    return nullptr;
}

}

TEST_F(CatalogueFolder, FieldsOfASampleOfEveryFamily)
{
    apply();
    // A field name does not settle its type. BirdClockTime is a Time in ElectronicClocks3 and
    // ClockDetailRace but a DateTime in RaceTemp2, and BirdSex is 8 characters wide in RedevShort
    // but 1 in RedevAllSum. Each probe therefore pins table, position, type and width together.
    const FieldProbe probes[] = {
        {"FilesData", 4, 3, "Number", FieldType::Integer, 0},
        {"ElectronicClocks3", 21, 6, "BirdClockTime", FieldType::Time, 0},
        {"ClockTemp", 18, 7, "MemberName", FieldType::String, 35},
        {"OldBirdResult", 15, 2, "BandNo", FieldType::String, 21},
        {"USumBird", 10, 8, "Distance", FieldType::Integer, 0},
        {"DivProgSet", 7, 6, "PayoutPool", FieldType::Currency, 0},
        {"ClubProgPools1", 8, 7, "PrizeMoney", FieldType::Currency, 0},
        {"WorldProgPools1", 6, 5, "Payout", FieldType::Currency, 0},
        {"CombNormalPools", 14, 13, "Total", FieldType::Currency, 0},
        {"NominationTemp1", 11, 6, "Year", FieldType::String, 2},
        {"RaceTemp", 60, 49, "NightTimeN", FieldType::String, 8},
        {"RaceTemp1", 61, 5, "Velocity1", FieldType::Float, 0},
        {"RaceTemp1", 61, 60, "StateNom", FieldType::String, 5},
        {"RaceTemp2", 15, 9, "BirdClockTime", FieldType::DateTime, 0},
        {"OldLoftMid", 23, 2, "Flyer", FieldType::String, 35},
        {"YearBirdAll", 12, 11, "Points", FieldType::Float, 0},
        {"UOldBirdMid", 13, 8, "BirdsShipped", FieldType::Integer, 0},
        {"UYoungBirdLong", 13, 10, "BirdsShipped", FieldType::Integer, 0},
        {"UOldLoftAll", 13, 11, "BirdsShipped", FieldType::Integer, 0},
        {"MembersList1", 24, 16, "Longitude3", FieldType::Float, 0},
        {"FixList", 14, 4, "VarLimit", FieldType::Float, 0},
        {"RaceMap1", 9, 2, "RaceDate", FieldType::Date, 0},
        {"BreakPoint", 7, 6, "Long3", FieldType::Float, 0},
        {"ClockDetailRace", 14, 13, "BirdClockTime", FieldType::Time, 0},
        {"BasketTemp", 17, 16, "WorldNom", FieldType::String, 30},
        {"GroupDetail", 8, 6, "Letters", FieldType::String, 6},
        {"SchemeRacePlaces", 3, 0, "SchemeName", FieldType::String, 23},
        {"SchemeTemp", 14, 13, "ClubLimit", FieldType::Integer, 0},
        {"MainPointsRecord1", 12, 8, "Distance", FieldType::Integer, 0},
        {"PointTemp", 13, 12, "Position", FieldType::Integer, 0},
        {"RedevShort", 15, 7, "BirdSex", FieldType::String, 8},
        {"RedevAllSum", 9, 4, "BirdSex", FieldType::String, 1},
        {"BestTemp1", 8, 4, "Time", FieldType::Float, 0},
        {"SecondList", 3, 1, "PositionRange", FieldType::String, 20},
        {"Skoon5", 1, 0, "OrgName", FieldType::String, 10},
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(std::string(p.table) + "." + p.name);
        store::Table t(folder(), p.table);
        t.open();
        const auto& fields = t.definition().fields;
        // Checked first and fatally, because fields[p.at] below would read past the end of a table
        // that came out too short. A failure here also ends the run through the remaining probes.
        ASSERT_EQ(fields.size(), p.fieldCount);
        EXPECT_EQ(fields[p.at].name, p.name);
        EXPECT_EQ(fields[p.at].type, p.type);
        EXPECT_EQ(fields[p.at].size, p.size);
    }
}

TEST_F(CatalogueFolder, IndexesOfASampleOfEveryFamily)
{
    apply();
    // The field lists are compared as whole texts, so order and separators count: SNorDex of
    // PointTemp is expected with its trailing semicolon. Flags are checked one by one as well,
    // since two indexes over similar fields can differ just in direction or in how they treat
    // case.
    const IndexProbe probes[] = {
        {"FilesData", "", "LeerNaam;VeldNaam", true, false, false, ""},
        {"Clubs", "PointDex", "ClubPoint", false, true, false, ""},
        {"ElectronicClocks3", "Vell3", "MemNo;RaceName;BirdClockTime", false, false, true, ""},
        {"OldBirdResult", "FOldPos", "ClubName;RaceName;Velocity;BandNo", true, true, false, ""},
        {"USumBird", "USumPoint", "Races;Points;Flyer;BandNo;Letters;Year", false, true, true, "Races"},
        {"ClubNormalPools1", "", "RaceName;Name", true, false, false, ""},
        {"NominationTemp2", "NomiDex", "Velocity", false, true, false, ""},
        {"DistanceRecord", "DisOrg", "OrgName;MemNo;RaceName", true, false, false, ""},
        {"RaceTemp3", "Racc", "ReleaseDate;RaceName;Position;Letters;Year;RingNo", false, false, true, ""},
        {"OldBirdShort", "OldBSRing", "BandNo;Letters;Year;ClubName;Points", false, true, false, ""},
        {"YoungLoftLong", "YoungLLFly", "Flyer;ClubName;Points;RaceName;BandNo;Letters;Year", false, true, false, ""},
        {"UYoungBirdAll", "UYoungBARing", "BandNo;Letters;Year;ClubName;RaceName", false, false, true, ""},
        {"UOldLoftL", "UOldLLPointF", "Points;Flyer;BandNo;Letters;Year;RaceName", false, true, false, ""},
        {"MembersList1", "MClub", "Orgname;MemNo", false, false, true, ""},
        {"RaceMap1", "DatDex", "RaceDate;RaceName;RaceType", true, false, false, ""},
        {"BriconReg", "Fan", "FancierID", false, false, true, ""},
        {"ClockDetail", "", "StartDateTime;EndDateTime;BirdClockDate;ReleaseDateTime;NightTimeN", true, false, false, ""},
        {"SchemeMembers", "BestMem", "SchemeName;Part;MemNo", false, true, true, ""},
        {"SchemeClubLimitList", "", "RaceName;Clubname", true, false, false, ""},
        {"MainPointsRecord1", "UniDex5", "SchemeName;RaceName;Unirates", false, false, true, ""},
        {"PointTemp", "SNorDex", "SchemeName;", false, false, true, ""},
        {"MembersRaceList1", "SMemDex", "SchemeName;RaceName;MemNo;Position", false, false, true, ""},
        {"RedevMiddle", "MidBird", "Letters;Year;Ringno;ClubEfficient;RaceName", false, false, true, ""},
        {"RedevLongSum", "LongSum", "ScoreP;ClubEfficient;Letters;Year;Ringno", false, false, true, ""},
        {"BestBird3", "BBestDex3", "SchemeName;Points;MemberName", false, true, false, ""},
        {"SpecialList", "", "Number;Position", true, false, false, ""},
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(std::string(p.table) + " " + p.index);
        store::Table t(folder(), p.table);
        t.open();
        const store::IndexDef* ix = indexOf(t.definition(), p.index);
        // Fatal, as indexOf returns null for an index that was not created and the lines below
        // read through the pointer.
        ASSERT_NE(ix, nullptr);
        EXPECT_EQ(ix->fields, p.fields);
        // A primary key counts as unique here whatever its own unique flag holds, so the probes
        // with an empty index name all expect true.
        EXPECT_EQ(ix->unique || ix->primary, p.unique);
        EXPECT_EQ(ix->descending, p.descending);
        EXPECT_EQ(ix->caseInsensitive, p.caseInsensitive);
        EXPECT_EQ(ix->descField, p.descField);
    }
    // Tables kept in append order have no index at all.
    for (const char* table : {"TypeList", "NomType", "ClockTemp", "RaceTemp", "BestTemp", "Options", "Skoon"}) {
        store::Table t(folder(), table);
        t.open();
        EXPECT_TRUE(t.definition().indexes.empty()) << table;
    }
    store::Table mainPoints(folder(), "MainPointsRecord1");
    mainPoints.open();
    // Guards the number of indexes on the table with UniDex5, whose fields were probed above. An
    // index added or dropped there shows up here even if no probe names it.
    EXPECT_EQ(mainPoints.definition().indexes.size(), 11u);
}

// The result orders of OldBirdResult start with the level's own name field.
TEST(CatalogueLevelIndexes, IndexesFollowTheLevel)
{
    struct Case { race::Level level; const char* byDate; const char* byRace; };
    // At club level ClubName leads the order and is not repeated. At the three higher levels the
    // level's own name leads and ClubName moves to the end. For Division, the date order thus runs
    // from DivName through RaceDate, RaceName, Velocity and BandNo to ClubName.
    const Case cases[] = {
        {race::Level::Club, "ClubName;RaceDate;RaceName;Velocity;BandNo", "ClubName;RaceName;Velocity;BandNo"},
        {race::Level::Division, "DivName;RaceDate;RaceName;Velocity;BandNo;ClubName",
         "DivName;RaceName;Velocity;BandNo;ClubName"},
        {race::Level::Federation, "FedName;RaceDate;RaceName;Velocity;BandNo;ClubName",
         "FedName;RaceName;Velocity;BandNo;ClubName"},
        {race::Level::Combine, "CombName;RaceDate;RaceName;Velocity;BandNo;ClubName",
         "CombName;RaceName;Velocity;BandNo;ClubName"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(race::levelCode(c.level));
        // A new folder for each level, so the table is created for that level instead of being
        // found from the level before. It is declared ahead of the tables, and C++ destroys locals
        // in reverse order, so the folder object outlives the tables that use its path.
        testsupport::TempFolder f;
        catalogue::CatalogueContext context;
        context.level = c.level;
        // The catalogue receives this table by reference, so it has to exist before the call.
        // Declaring it in the loop gives each level its own, with nothing carried over from the
        // previous run.
        store::Table filesData;
        catalogue::applyTableCatalogue(f.str(), context, filesData);
        store::Table t(f.str(), "OldBirdResult");
        t.open();
        const auto& def = t.definition();
        // Looked up without regard to case, then required before its fields are read. FOldP is the
        // order by date within the level and FOldPos the order by race.
        ASSERT_NE(indexOf(def, "FOldP"), nullptr);
        EXPECT_EQ(indexOf(def, "FOldP")->fields, c.byDate);
        EXPECT_TRUE(indexOf(def, "FOldP")->caseInsensitive);
        EXPECT_EQ(indexOf(def, "FOldPos")->fields, c.byRace);
    }
}
