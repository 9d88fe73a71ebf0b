// Member clubs, the province and race-type lookups, and the clock-import tables.
#include "catalogue.h"
#include "catalogue_build.h"

namespace catalogue::build {

namespace {

// ProvList is keyed by Province, so the names within one list must be distinct, and reading by key
// gives alphabetical order whatever the order here. For example, "Alberta" comes before
// "Newfoundland".
std::vector<DefaultRow> provinceRows(const CatalogueContext& context)
{
    // 0 is Canada; South Africa is the default choice.
    if (context.countryIndex == 0)
        return oneColumnRows("Province", {"Newfoundland", "Nova Scotia", "Prince Edward Island", "New Brunswick",
                                          "Quebec", "Ontario", "Manitoba", "Saskatchewan", "Alberta",
                                          "British Columbia"});
    return oneColumnRows("Province", {"Western Cape", "Eastern Cape", "Northern Cape", "Freestate", "Gauteng",
                                      "Mapumalanga", "Natal", "North West", "North Province"});
}

// TypeList has no key to sort these rows by. RaceType holds 30 characters here but 25 in RaceMap1;
// "Additional Program Races" has 24 and fits both, and a new type should too.
std::vector<DefaultRow> raceTypeRows(const CatalogueContext&)
{
    return oneColumnRows("RaceType", {"Normal Program Races", "Additional Program Races", "Special Races"});
}

}

// The sequence of the returned tables is free, since the order list in catalogue_order.cpp decides
// when each one is applied.
Family organisationFamily()
{
    // ElectronicClocks3 takes all 21 fields. ClockTemp is cut from the same list by position:
    // dropping the last two leaves 19, and removing BirdClockDate leaves 18. A field added after
    // VarTime would shift that cut and let ClockName into ClockTemp, so add new fields further up
    // or adjust the count.
    const Fields clockRecord = {
        text("MemNo", 10), text("Letters", 10), text("Year", 4), text("RingNo", 8),
        text("BirdColour", 8), text("BirdSex", 8), timeOfDay("BirdClockTime"), date("BirdClockDate"),
        text("MemberName", 35), text("ClubNom", 30), text("DivNom", 30), text("FedNom", 30),
        text("CombNom", 30), text("NationalNom", 30), text("StateNom", 30), text("WorldNom", 30),
        text("Group", 1), text("OrgName", 30), text("RaceName", 23), text("ClockName", 23),
        integer("VarTime")};

    // Indexes that rank clubs or groups by points or score are descending, so the highest comes
    // first. Clubs and its scratch companions are keyed by OrgName and hold one row per
    // organisation name.
    return {
        table("Clubs", {text("OrgName", 30), integer("ClubPoint"), text("ChangedName", 30)},
              {primary("OrgName"), index("PointDex", "ClubPoint", Descending)}),
        scratch("OldClubs", {text("OrgName", 30)}, {primary("OrgName")}),
        scratch("ClubTemp",
                {text("OrgName", 30), text("Group", 30), integer("Pigeons"), integer("Points"), integer("Members")},
                {primary("OrgName"), index("ClubPnt", "Points", Descending)}),
        table("ElectronicClocks3", clockRecord,
              {primary("Memno;Letters;Year;Ringno"),
               index("Vell3", "MemNo;RaceName;BirdClockTime", CaseInsensitive),
               index("Vell1", "WorldNom", CaseInsensitive)})
            .registered(),
        scratch("GroupTemp", {text("Group", 7), integer("Score")},
                {primary("Group"), index("GG", "Score;Group", Descending)}),
        // The clock record up to RaceName, less the clocking date.
        scratch("ClockTemp", without(Fields(clockRecord.begin(), clockRecord.end() - 2), {"BirdClockDate"})),
        table("ProvList", {text("Province", 30)}, {primary("Province")}).defaults(provinceRows),
        table("TypeList", {text("RaceType", 30)}).defaults(raceTypeRows),
    };
}

}
