// Basketed birds and their work tables, the race entry's bird list and clock
// details, and the electronic-clock import's work tables.
#include "catalogue_build.h"

namespace catalogue::build {

// Ten entries are built from a few shared column lists, so that tables which hold the same kind of
// row cannot drift apart. BirdBasket and its scratch counterpart BasketTemp use one list and one
// key, and ClockDetailRace is ClockDetail with the race name put in front. Six of the ten are
// scratch tables, emptied at each opening; BirdList and BirdBasket are the two that are
// registered.
Family basketingFamily()
{
    // Appended to both the basket rows and BirdList, so a nomination column added here reaches
    // three tables.
    const Fields nominations = {text("ClubNom", 30), text("DivNom", 30), text("FedNom", 30), text("CombNom", 30),
                                text("StateNom", 30), text("NationalNom", 30), text("WorldNom", 30)};
    const Fields basket = join({{text("RaceName", 23), text("MemNo", 10), text("RingNo", 8), text("Letters", 10),
                                 text("Year", 4), text("MemberName", 35), text("Colour", 10), text("Sex", 1),
                                 text("RaceBandNo", 8), text("BasketNo", 6)},
                                nominations});
    const Fields basketNumber = {text("BasketNo", 6), integer("Number"), text("Vlag", 1)};
    // The first five columns are the ones clockKey names; keep the two in step.
    const Fields clockDetail = {stamp("StartDateTime"), stamp("EndDateTime"), date("BirdClockDate"),
                                stamp("ReleaseDateTime"), text("NightTimeN", 8), timeOfDay("NightTime"),
                                text("Used", 1), timeOfDay("ReleaseTime"), date("ReleaseDate"),
                                integer("MemberNumber"), integer("BirdNumber"), stamp("BirdClockDateTime"),
                                timeOfDay("BirdClockTime")};
    // The night time enters the key through its text column NightTimeN, not through NightTime.
    const char* const clockKey = "StartDateTime;EndDateTime;BirdClockDate;ReleaseDateTime;NightTimeN";

    // BirdTemp1 is keyed by ring alone and holds a bird once, while BirdList puts MemNo first and
    // can list the same ring under two members. BirdList is also marked refilledToShow, so it is
    // made aside, empty, when the organisation can only be shown.
    return {
        scratch("ElecTemp",
                {text("RaceNo", 17), text("MemNo", 10), text("RaceName", 23), text("MemberName", 35),
                 text("Group", 1), text("OrgName", 30), integer("Shipped")},
                {primary("RaceNo")}),
        scratch("BriconReg", {text("MemNo", 10), text("FancierID", 8), text("MemberName", 35)},
                {primary("MemNo"), index("Fan", "FancierID", CaseInsensitive)}),
        scratch("BirdTemp1",
                {text("RingNo", 8), text("Letters", 10), text("Year", 4), text("Colour", 10), text("Sex", 1),
                 text("MemberName", 35), text("MemNo", 10)},
                {primary("RingNo;Letters;Year")}),
        table("BirdList",
              join({{text("MemNo", 10), text("RingNo", 8), text("Letters", 10), text("Year", 4), text("Colour", 10),
                     text("Sex", 1), text("MemberName", 35)},
                    nominations}),
              {primary("MemNo;RingNo;Letters;Year")})
            .registered()
            .refilledToShow(),
        table("BirdBasket", basket, {primary("RaceName;MemNo;RingNo;Letters;Year")}).registered(),
        scratch("BasketTemp", basket, {primary("RaceName;MemNo;RingNo;Letters;Year")}),
        table("HenBasketNumber", basketNumber, {primary("BasketNo")}),
        table("CockBasketNumber", basketNumber, {primary("BasketNo")}),
        scratch("ClockDetail", clockDetail, {primary(clockKey)}),
        scratch("ClockDetailRace", join({{text("RaceName", 23)}, clockDetail}),
                {primary(std::string("RaceName;") + clockKey)}),
    };
}

}
