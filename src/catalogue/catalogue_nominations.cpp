// Nomination types and levels, the nominations offered per race and the work
// tables of nomination results. The two lookups keep their rows in the order
// written: that order is the type code and the level digit.
#include "catalogue_build.h"

namespace catalogue::build {

namespace {

// The type code is a row's place in this list, so add new types at the end. Inserting or sorting
// would shift the code of every type after the change.
std::vector<DefaultRow> nominationTypeRows(const CatalogueContext&)
{
    // NomsType holds 30 characters both here and in Nominations. "Average 1st 2 birds Nominated"
    // takes 29 of them, so a longer text needs both fields widened.
    return oneColumnRows("NomsType", {"Normal Nomination", "Average 1st 2 birds Clocked", "Average 1st 2 birds Nominated",
                                  "UPR Team Competition", "UPR Ace Competition", "UPR Loft Competition"});
}

// The level digit follows the row's place, so this order must stay as it is. The longest text has
// 17 characters and the field holds 20.
std::vector<DefaultRow> nominationLevelRows(const CatalogueContext&)
{
    return oneColumnRows("NomsLevel", {"Club", "Division/Group", "Federation/Union", "Fed/Union Combine",
                                   "Provincial/State", "National", "World"});
}

}

// NomType and NomLevel are given no key. A key on the text would sort "Average 1st 2 birds
// Clocked" ahead of "Normal Nomination" and break the link between position and code.
Family nominationFamily()
{
    // One list serves both Nominations and NominationTemp, so a change here alters the kept table
    // and its work table together.
    const Fields nomination = {
        text("RaceName", 23), text("NomName", 10), text("NomsType", 30), text("NomsLevel", 20),
        money("Value"), money("Total"), integer("P1st"), integer("P2nd"), integer("P3rd"), integer("P4th"),
        integer("P5th"), integer("P6th"), integer("P7th"), integer("P8th"), integer("P9th"), integer("P10th"),
        integer("P11th"), integer("P12th")};
    const Fields average = {
        text("MemNo", 10), real("Velocity"), text("MemberName", 35), integer("Position"), real("Distance"),
        text("Letters", 10), text("Year", 2), text("RingNo", 8), date("RaceDate"), text("Group", 30),
        text("OrgName", 30)};
    // A member may have several rows here as long as their velocities differ. NomiDex reads them
    // across members, fastest first.
    const Indexes averageIndexes = {primary("MemNo;Velocity"), index("NomiDex", "Velocity", Descending)};

    return {
        scratch("NominationTemp2", average, averageIndexes),
        scratch("NominationTemp1", average, averageIndexes),
        table("NomType", {text("NomsType", 30)}).defaults(nominationTypeRows),
        table("NomLevel", {text("NomsLevel", 20)}).defaults(nominationLevelRows),
        table("Nominations", nomination, {primary("RaceName;NomName")}).registered(),
        scratch("NominationTemp", nomination, {primary("RaceName;NomName")}),
    };
}

}
