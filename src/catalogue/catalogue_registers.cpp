// The standing registers: settings, members, birds, the race programme, race
// stations and the break point, the race files a clearing kept, and the race
// entry's list of actions. Members and the race programme also take over an
// earlier version's tables.
#include "catalogue_build.h"

namespace catalogue::build {

namespace {

// Options has no key to sort the rows by. The table is scratch, so the list belongs to the program
// and is not a place for an organisation's own entries. A text may have at most 40 characters.
std::vector<DefaultRow> optionRows(const CatalogueContext&)
{
    // The race entry compares the picked text with these literals.
    return oneColumnRows("Option", {"Get Member/Flyer", "Select Clock Detail", "Select Nominations",
                                    "Select a New Race", "Release Detail for Race", "Add New Clock Detail",
                                    "Add/Delete Nomination", "Change Clock Variation", "Change Clock Detail",
                                    "Re-Calculate Race", "Import Electronic Clocks", "Show Nomination Result",
                                    "Show Race Result", "Add Club Bird Restriction", "Failed to Ring Out"});
}

// Gives BreakPoint its single starting row. Only RaceName is filled; the row carries no
// coordinates.
std::vector<DefaultRow> breakPointRows(const CatalogueContext&)
{
    // RaceName is the key of BreakPoint and holds 23 characters, of which this text uses 21.
    return oneColumnRows("RaceName", {"BreakPoint Race Point"});
}

}

// The layout a table is made with and the layout it is registered with can differ here.
// MembersList1 registers its six coordinate fields as String although they are made as integers
// and reals, and RaceMap1 does the same for Members and Pigeons. Those fields are picked out by
// name, so renaming one means changing the retyping list as well.
Family registerFamily()
{
    // Shared by DistPoint and BreakPoint. With the fields joined around it, DistPoint has nine
    // fields and BreakPoint seven. MembersList1 has coordinates of its own under longer names and
    // does not follow changes made here.
    const Fields coordinates = {integer("Lat1"), integer("Lat2"), real("Lat3"),
                                integer("Long1"), integer("Long2"), real("Long3")};
    // BirdRegister is registered by count: the first 7 of its 8 fields. BirdName must therefore
    // stay last, because a field inserted before it would push MemberName or the new field out of
    // the registration. In RaceMap1 a race name may occur once per race type; the unique DatDex
    // contains both key fields, so it turns away nothing the key would accept and mainly provides
    // the order by date. RacePlaces, DistPoint and BreakPoint are keyed by RaceName alone and hold
    // one row per name.
    return {
        table("FixList",
              {text("OrgName", 30), text("Province", 30), text("RaceSec", 30), text("SecTel", 15), real("VarLimit"),
               text("StiffyDrive", 1), text("SelfEmail", 30), text("ClubEmail", 30), text("FedEmail", 30),
               text("DivEmail", 30), text("CombEmail", 30), text("RegOption", 10), text("RegTOption", 10),
               text("Measure", 5)},
              {primary("OrgName")}),
        scratch("Options", {text("Option", 40)}).defaults(optionRows),
        table("MembersList1",
              {text("MemNo", 10), text("OrgName", 30), text("MemberName", 35), text("MemberFirstName", 14),
               text("MemberLastName", 20), text("Group", 1), text("Address1", 30), text("Address2", 30),
               text("Address3", 30), text("Address4", 30), text("PostalZipCode", 6), integer("Latitude1"),
               integer("Latitude2"), real("Latitude3"), integer("Longitude1"), integer("Longitude2"),
               real("Longitude3"), text("HomeTelephone", 15), text("WorkTelephone", 15), text("CellTelephone", 15),
               text("IDNo", 15), text("Club", 30), text("Clock", 15), text("Union", 30)},
              {primary("MemNo"), index("MClub", "Orgname;MemNo", CaseInsensitive),
               index("MMem", "MemberLastName;MemNo", CaseInsensitive)})
            .registeredRetyped({{"Latitude1", "String"}, {"Latitude2", "String"}, {"Latitude3", "String"},
                                {"Longitude1", "String"}, {"Longitude2", "String"}, {"Longitude3", "String"}})
            .takesOver(TakeOver::MembersList),
        table("MemberShortList", {text("MemberName", 35), text("MemNo", 10)}, {primary("MemberName")}).registered(),
        // BirdName is left out of the registration.
        table("BirdRegister",
              {text("MemNo", 10), text("RingNo", 8), text("Letters", 10), text("Year", 4), text("Colour", 10),
               text("Sex", 1), text("MemberName", 35), text("BirdName", 35)},
              {primary("MemNo;RingNo;Letters;Year"), index("Regbb", "RingNo;Letters;Year", CaseInsensitive)})
            .registeredFirst(7),
        table("RaceMap1",
              {text("RaceName", 23), text("RaceType", 25), date("RaceDate"), text("Flown", 1), integer("Members"),
               integer("Pigeons"), text("RacePoint", 30), text("Weather", 30), text("Wind", 30)},
              {primary("RaceName;RaceType"), index("DatDex", "RaceDate;RaceName;RaceType", Unique)})
            .registeredRetyped({{"Members", "String"}, {"Pigeons", "String"}})
            .takesOver(TakeOver::RaceMap),
        table("RacePlaces", {text("RaceName", 23), integer("Places")}, {primary("RaceName")}).registered(),
        // The race files a clearing kept from an earlier season (race/kept_race_files.h).
        table("KeptRaceFiles", {text("RaceName", 23)}, {primary("RaceName")}),
        table("DistPoint", join({{text("RaceName", 23), real("Distance")}, coordinates, {real("BreakDistance")}}),
              {primary("RaceName")})
            .registered(),
        table("BreakPoint", join({{text("RaceName", 23)}, coordinates}), {primary("RaceName")})
            .defaults(breakPointRows),
    };
}

}
