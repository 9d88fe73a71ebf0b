// The race file layout, written once.
#include "race_file.h"

namespace catalogue {

using store::FieldDef;
using store::FieldType;
using store::IndexDef;
using store::TableDef;

namespace {

FieldDef text(const char* name, int size) { return {name, FieldType::String, size}; }
FieldDef of(const char* name, FieldType type) { return {name, type, 0}; }

const std::vector<FieldDef>& raceFileFields()
{
    using T = FieldType;
    static const std::vector<FieldDef> fields = {
        text("MemNo", 10), text("Letters", 10), text("Year", 4), text("RingNo", 8),
        of("Velocity", T::Float), text("ClubName", 30), text("MemberName", 35), of("Distance", T::Float),
        of("ClockVar", T::Integer), text("BirdColour", 8), text("BirdSex", 1),
        text("DivName", 30), text("FedName", 30), text("CombName", 30), text("Province", 30),
        of("Position", T::Integer), of("SpesPosition", T::Integer),
        of("ClubPosition", T::Integer), of("DivPosition", T::Integer), of("FedPosition", T::Integer),
        of("CombPosition", T::Integer),
        of("ClubMembers", T::Integer), of("DivMembers", T::Integer), of("FedMembers", T::Integer),
        of("CombMembers", T::Integer),
        of("ClubPigeons", T::Integer), of("DivPigeons", T::Integer), of("FedPigeons", T::Integer),
        of("CombPigeons", T::Integer), of("BirdsShipped", T::Integer),
        of("ClubEfficient", T::Float), of("DivEfficient", T::Float), of("FedEfficient", T::Float),
        of("CombEfficient", T::Float),
        of("ClubUniRates", T::Float), of("DivUniRates", T::Float), of("FedUniRates", T::Float),
        of("CombUniRates", T::Float),
        text("UniCatagoryAll", 1), text("UniCatagoryMid", 1), text("UniCatagoryLong", 1),
        text("UniCatagoryMar", 1), text("CatagoryA", 1), text("CatagoryB", 1),
        of("ReleaseDateTime", T::DateTime), of("ReleaseTime", T::Time), of("ReleaseDate", T::Date),
        of("StartClockDateTime", T::DateTime), text("NightTimeN", 8), of("NightTime", T::Time),
        of("BirdClockTime", T::Time), of("BirdClockDateTime", T::DateTime), of("BirdClockDate", T::Date),
        of("VarLimit", T::Integer), text("MarLimit", 1), text("Group", 1), text("OrgName", 30),
        of("ClubPoint", T::Integer), of("EndClockDateTime", T::DateTime),
        text("ClubNom", 80), text("DivNom", 80), text("FedNom", 80), text("CombNom", 30),
        text("StateNom", 30), text("NationalNom", 30), text("WorldNom", 30),
        // Added last, so files made before it keep every other field where it was
        // and readers by name need no change.
        text("SecFrac", 2)};
    return fields;
}

IndexDef secondary(std::string name, const char* fields, bool descending, bool caseInsensitive = false)
{
    IndexDef ix;
    ix.name = std::move(name);
    ix.fields = fields;
    ix.descending = descending;
    ix.caseInsensitive = caseInsensitive;
    return ix;
}

}

RaceIndexNames raceIndexNames(const std::string& raceName)
{
    return {"Vel" + raceName, "Mem" + raceName, "Spes" + raceName, "Club" + raceName};
}

TableDef raceFileDef(const std::string& raceName, race::Level level)
{
    const RaceIndexNames names = raceIndexNames(raceName);
    TableDef def;
    def.name = raceName;
    def.fields = raceFileFields();

    IndexDef key;
    key.fields = "MemNo;Letters;Year;RingNo";
    key.primary = true;
    key.unique = true;
    def.indexes = {
        key,
        secondary(names.velocity, "Velocity", true),
        secondary(names.member, "MemNo;Velocity", true),
        // The option changes nothing on an integer field; kept as the layout has it.
        secondary(names.special, "SpesPosition", false, true),
        secondary(names.club, level == race::Level::Combine ? "FedName;Velocity" : "ClubName;Velocity", true),
    };
    return def;
}

}
