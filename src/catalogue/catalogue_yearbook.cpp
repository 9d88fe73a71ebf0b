// The union year book's registers and result tables, and the award summaries.
#include "catalogue_build.h"
#include "platform/paths.h"

namespace catalogue::build {

namespace {

// OldBirdResult's two result orders start with the level's own name field, and
// above club level end with the club.
void oldBirdResultIndexes(TableDef& def, race::Level level)
{
    // With H as the level's name field, FOldPos becomes H;RaceName;Velocity;BandNo;ClubName above
    // club level. At club level H already is the club, and the empty tail keeps it from standing
    // in the order twice.
    const std::string head = race::levelField(level, "Name");
    const std::string tail = level == race::Level::Club ? "" : ";ClubName";
    // Changes the field lists in place and leaves names and options alone, so FOldPos stays unique
    // and descending at all levels. The primary key matches neither name and keeps the club's
    // fields. With the club at the end, rows that agree in race, velocity and band but come from
    // two clubs can both stand in the unique order.
    for (auto& ix : def.indexes) {
        if (platform::sameNoCase(ix.name, "FOldP"))
            ix.fields = head + ";RaceDate;RaceName;Velocity;BandNo" + tail;
        else if (platform::sameNoCase(ix.name, "FOldPos"))
            ix.fields = head + ";RaceName;Velocity;BandNo" + tail;
    }
}

}

Family yearBookFamily()
{
    // AdvertGeneral and AdvertClubs share this list, so the two keep the same columns.
    const Fields advert = {text("AdvertName", 60), text("ContactPerson", 60), text("AccStatus", 11),
                           text("Content", 11), text("Size", 10)};
    // Also the source of YoungBirdResult, which drops four of these fifteen fields and keeps
    // eleven. A column added here therefore appears in both results unless it is named in that
    // exclusion too. Velocity is held as a number, which the orders use, and Velocity1 as text.
    const Fields oldBirdResult = {
        text("Clubname", 30), text("RaceName", 23), text("BandNo", 21), text("Divname", 30),
        text("Fedname", 30), text("Combname", 30), real("Distance"), date("RaceDate"),
        integer("LoftNo"), integer("BirdNo"), integer("Position"), text("Flyer", 35),
        integer("SpesPosition"), real("Velocity"), text("Velocity1", 10)};

    // Several tables look alike but differ in ways that matter when rows are copied. Wordgrid
    // holds Velocity as text and has no key, while Wordgrid1 holds it as a number and takes one
    // row for a position. BandNo is 21 wide in the results but 7 in SumBird and USumBird, where
    // Letters and Year are fields of their own. SumPoint descends as a whole, whereas USumPoint
    // names Races as its descending field.
    return {
        table("AdvertGeneral", advert, {primary("AdvertName")}).registered(),
        table("AddressRegister",
              {text("Surname", 20), text("FirstName", 14), text("Address", 90), text("Telephone", 13),
               text("MemberName", 35), text("MemNo", 10), text("ClubName", 30)},
              {primary("Surname;FirstName;Address"), index("AdDex", "MemberName;MemNo;Address", CaseInsensitive)})
            .registered(),
        table("LoftRegister", {text("Loftname", 35), text("FlyerAddress", 90)}, {primary("Loftname;FlyerAddress")})
            .registered(),
        // Index fields are set per level by oldBirdResultIndexes; these are the club's.
        scratch("OldBirdResult", oldBirdResult,
                {primary("ClubName;Racename;BandNo"),
                 index("FOldP", "ClubName;RaceDate;RaceName;Velocity;BandNo", CaseInsensitive),
                 index("FOldPos", "ClubName;RaceName;Velocity;BandNo", Unique | Descending)})
            .indexesForLevel(oldBirdResultIndexes),
        scratch("YoungBirdResult", without(oldBirdResult, {"Divname", "Fedname", "Combname", "SpesPosition"}),
                {primary("ClubName;Racename;BandNo"),
                 index("YoungP", "ClubName;RaceDate;Racename;Velocity;BandNo", CaseInsensitive),
                 index("YoungPos", "ClubName;Racename;Velocity;BandNo", Unique | Descending)}),
        // Read in append order: birds of one race may share a position (two of position 0).
        scratch("Wordgrid", {integer("Position"), text("Flyer", 35), text("BandNo", 21), text("Velocity", 10)}),
        scratch("Wordgrid1",
                {integer("Position"), text("Flyer", 35), text("ClubName", 30), text("BandNo", 21), real("Velocity")},
                {primary("Position")}),
        table("ClubBandList",
              {text("ClubBand", 20), text("Clubname", 30), text("BandStart", 8), text("Telephone", 13),
               text("Secretary", 90)},
              {primary("ClubBand")})
            .registered(),
        scratch("SumBird",
                {text("Clubname", 30), text("Flyer", 35), text("BandNo", 7), text("Letters", 10), text("Year", 4),
                 integer("Races"), real("Points"), text("Points1", 10), text("Group", 7)},
                {primary("ClubName;Flyer;BandNo;Letters;Year"),
                 index("SumPoint", "Points;Flyer;BandNo;Letters;Year", Descending),
                 index("SumGroup", "Group;Points;Flyer;BandNo;Letters;Year", Descending)}),
        scratch("USumBird",
                {text("Clubname", 30), text("Flyer", 35), text("BandNo", 7), text("Letters", 10), text("Year", 4),
                 integer("Races"), real("Points"), text("Points1", 10), integer("Distance"), text("Distance1", 10)},
                {primary("ClubName;Flyer;BandNo;Letters;Year"),
                 indexDescendingOn("USumPoint", "Races;Points;Flyer;BandNo;Letters;Year", "Races", CaseInsensitive)}),
        table("CUBandList", {integer("BandStart"), integer("BandEnd"), text("Flyer", 90), text("Year", 4)},
              {primary("BandStart")})
            .registered(),
        table("LostFoundRegister",
              {text("RingNo", 7), text("Letters", 10), text("Year", 4), text("ClubName", 30), text("MemberName", 35),
               text("MemAddress", 90), text("MemTelephone", 13)},
              {primary("RingNo;Letters;Year;ClubName")})
            .registered(),
        table("AdvertClubs", advert, {primary("AdvertName")}).registered(),
    };
}

}
