// The race file layout, written once.
#include "race_file.h"

#include "catalogue_build.h"
#include "platform/paths.h"

#include <algorithm>

namespace catalogue {

using namespace build;

namespace {

// Built at the first call and shared from then on; raceFileDef copies it into the definition it
// returns. The order is the field order of the file, which is why a new field belongs at the end.
const Fields& raceFileFields()
{
    static const Fields fields = {
        text("MemNo", 10), text("Letters", 10), text("Year", 4), text("RingNo", 8),
        real("Velocity"), text("ClubName", 30), text("MemberName", 35), real("Distance"),
        integer("ClockVar"), text("BirdColour", 8), text("BirdSex", 1),
        text("DivName", 30), text("FedName", 30), text("CombName", 30), text("Province", 30),
        integer("Position"), integer("SpesPosition"),
        integer("ClubPosition"), integer("DivPosition"), integer("FedPosition"),
        integer("CombPosition"),
        integer("ClubMembers"), integer("DivMembers"), integer("FedMembers"),
        integer("CombMembers"),
        integer("ClubPigeons"), integer("DivPigeons"), integer("FedPigeons"),
        integer("CombPigeons"), integer("BirdsShipped"),
        real("ClubEfficient"), real("DivEfficient"), real("FedEfficient"),
        real("CombEfficient"),
        real("ClubUniRates"), real("DivUniRates"), real("FedUniRates"),
        real("CombUniRates"),
        text("UniCatagoryAll", 1), text("UniCatagoryMid", 1), text("UniCatagoryLong", 1),
        text("UniCatagoryMar", 1), text("CatagoryA", 1), text("CatagoryB", 1),
        stamp("ReleaseDateTime"), timeOfDay("ReleaseTime"), date("ReleaseDate"),
        stamp("StartClockDateTime"), text("NightTimeN", 8), timeOfDay("NightTime"),
        timeOfDay("BirdClockTime"), stamp("BirdClockDateTime"), date("BirdClockDate"),
        integer("VarLimit"), text("MarLimit", 1), text("Group", 1), text("OrgName", 30),
        integer("ClubPoint"), stamp("EndClockDateTime"),
        text("ClubNom", 80), text("DivNom", 80), text("FedNom", 80), text("CombNom", 30),
        text("StateNom", 30), text("NationalNom", 30), text("WorldNom", 30),
        // Added last, so files made before it keep every other field where it was
        // and readers by name need no change.
        text("SecFrac", 2)};
    return fields;
}

}

RaceIndexNames raceIndexNames(const std::string& raceName)
{
    return {"Vel" + raceName, "Mem" + raceName, "Spes" + raceName, "Club" + raceName};
}

RaceIndexNames raceIndexesOf(const store::TableDef& def, const std::string& raceName)
{
    using Choices = std::vector<std::vector<std::string>>;
    // Tells whether an index orders on exactly one of the wanted field lists. The four-iterator
    // std::equal also compares lengths, so Velocity;MemNo does not pass for Velocity alone. Case
    // is ignored.
    const auto ordersOn = [](const store::IndexDef& ix, const Choices& choices, bool descending) {
        // The flag works one way: when set, an ascending index is refused; when not set, either
        // direction is accepted.
        if (ix.primary || (descending && !ix.descending))
            return false;
        const auto fields = store::splitFieldList(ix.fields);
        for (const auto& want : choices)
            if (std::equal(fields.begin(), fields.end(), want.begin(), want.end(), platform::sameNoCase))
                return true;
        return false;
    };
    // Tries the expected name first, then takes the first index in the file's order that fits. For
    // a race A saved as B, VelB is not found and the search returns VelA. An index with the right
    // name but other fields is passed over as well.
    const auto find = [&](const std::string& named, const Choices& choices, bool descending) {
        if (const store::IndexDef* ix = def.findIndex(named); ix && ordersOn(*ix, choices, descending))
            return ix->name;
        for (const auto& ix : def.indexes)
            if (ordersOn(ix, choices, descending))
                return ix.name;
        // Spelled out because the lambda's returns must all have the same type.
        return std::string();
    };
    const RaceIndexNames named = raceIndexNames(raceName);
    // The definition does not tell its level, so the club order is accepted on either field.
    // SpesPosition is asked for without a direction, since raceFileDef makes that index ascending.
    return {find(named.velocity, {{"Velocity"}}, true), find(named.member, {{"MemNo", "Velocity"}}, true),
            find(named.special, {{"SpesPosition"}}, false),
            find(named.club, {{"ClubName", "Velocity"}, {"FedName", "Velocity"}}, true)};
}

// Names the indexes through raceIndexNames, the same function raceIndexesOf looks them up with, so
// for a race A both sides arrive at VelA, MemA, SpesA and ClubA. Changing a prefix there affects
// finding the indexes of existing files.
TableDef raceFileDef(const std::string& raceName, race::Level level)
{
    const RaceIndexNames names = raceIndexNames(raceName);
    TableDef def;
    def.name = raceName;
    def.fields = raceFileFields();
    // Combine is the one level whose fourth index runs on FedName; its name still begins with
    // Club, so the name does not reveal the field.
    def.indexes = {
        primary("MemNo;Letters;Year;RingNo"),
        index(names.velocity, "Velocity", Descending),
        index(names.member, "MemNo;Velocity", Descending),
        // The option changes nothing on an integer field; kept as the layout has it.
        index(names.special, "SpesPosition", CaseInsensitive),
        index(names.club, level == race::Level::Combine ? "FedName;Velocity" : "ClubName;Velocity", Descending),
    };
    return def;
}

}
