// The order in which an opening applies the entries. The families hold the
// layouts; this list alone decides the order, and every family entry must
// appear in it exactly once.
#include "catalogue_build.h"
#include "platform/paths.h"

#include <map>
#include <stdexcept>

namespace catalogue {

namespace {

// Names are matched exactly, including case, against the names the families give. A new table
// therefore needs an entry in its family and a line here, and a renamed one needs both changed.
const char* const kOrder[] = {
    "FilesData",
    "Clubs", "OldClubs",
    "NominationTemp2", "NominationTemp1",
    "ClubTemp", "ElectronicClocks3", "GroupTemp", "ClockTemp", "ProvList", "TypeList",
    "AdvertGeneral", "AddressRegister", "LoftRegister", "OldBirdResult", "YoungBirdResult",
    "Wordgrid", "Wordgrid1", "ClubBandList",
    "UOldBirdShort", "UYoungBirdShort", "UOldBirdMid", "UYoungBirdMid", "UOldBirdL", "UYoungBirdLong",
    "UOldBirdAll", "UYoungBirdAll", "UOldLoftMid", "UYoungLoftMid", "UOldLoftShort", "UYoungLoftShort",
    "UOldLoftL", "UYoungLoftLong", "UOldLoftAll", "UYoungLoftAll",
    "OldBirdShort", "YoungBirdShort", "YearBirdShort", "OldBirdMid", "YoungBirdMid", "YearBirdMid",
    "OldBirdL", "YoungBirdLong", "YearBirdLong", "OldBirdAll", "YoungBirdAll", "YearBirdAll",
    "OldLoftMid", "YoungLoftMid", "OldLoftShort", "YoungLoftShort", "OldLoftL", "YoungLoftLong",
    "OldLoftAll", "YoungLoftAll",
    "SumBird", "USumBird", "CUBandList", "LostFoundRegister", "AdvertClubs",
    "ClubProgSet", "ClubProgPools1", "DivProgSet", "DivProgPools1", "FedProgSet", "FedProgPools1",
    "CombProgSet", "CombProgPools1", "ProvProgSet", "ProvProgPools1", "NatProgSet", "NatProgPools1",
    "WorldProgSet", "WorldProgPools1", "ProgTemp",
    "ClubNormalSet", "ClubNormalPools1", "NormalTemp", "DivNormalSet", "DivNormalPools",
    "FedNormalSet", "FedNormalPools", "CombNormalSet", "CombNormalPools", "ProvNormalSet",
    "ProvNormalPools", "NatNormalSet", "NatNormalPools", "WorldNormalSet", "WorldNormalPools",
    "NomType", "NomLevel", "Nominations", "NominationTemp",
    "DistanceRecord", "DistanceTemp", "DistanceTemp1", "RaceTemp", "RaceTemp1", "RaceTemp3",
    "RaceTemp2", "RaceTemp4",
    "MainPointsRecord1", "BirdDetail", "PointTemp", "PointTemp3", "PointTemp1",
    "ElecTemp", "BriconReg",
    "BirdRegister",
    "BirdTemp1", "BirdList", "BirdBasket", "BasketTemp", "HenBasketNumber", "CockBasketNumber",
    "ClockDetail", "ClockDetailRace",
    "SchemeRegister", "GroupDetail", "SchemeGroups", "SchemeTemp", "SchemeRaces", "SchemeMembers",
    "MembersRaceList1",
    "RedevShort", "RedevMiddle", "RedevLong", "RedevTemp", "RedevShortSum", "RedevMiddleSum",
    "RedevLongSum", "RedevAllSum",
    "SchemeBirds",
    "BestBird4", "BestBird3", "BestTemp",
    "SchemeDetailTemp",
    "BestTemp1",
    "SchemeSecondList",
    "SecondList", "SpecialList",
    "SchemesSpecialList", "SchemeBirdGroup",
    "BirdGroup",
    "SchemeClubLimitList",
    "FixList",
    "Skoon", "Skoon2", "Skoon3", "Skoon4", "Skoon5", "Skoon1",
    "Options", "MembersList1", "MemberShortList", "RaceMap1", "RacePlaces",
    "SchemeRacePlaces", "RacePlacesTemp",
    "RaceTemp5", "KeptRaceFiles",
    "DistPoint", "BreakPoint",
};

// Collects all entries by name and then draws them out in the listed order. A table defined twice,
// listed without a definition or defined without being listed raises std::logic_error, so the list
// and the families cannot drift apart unnoticed.
std::vector<CatalogueEntry> buildCatalogue()
{
    using namespace build;
    std::map<std::string, CatalogueEntry> byName;
    // The sequence of families has no effect on the finished order; it only decides which
    // duplicate is met first. A new family function must be added here, or its listed tables fail
    // as "ordered but not defined".
    for (Family (*family)() : {filesDataFamily, organisationFamily, yearBookFamily, poolFamily,
                               nominationFamily, distanceAndResultFamily, crpuAwardFamily,
                               uprAwardFamily, registerFamily, basketingFamily, schemeDefinitionFamily,
                               schemePointsFamily, redevFamily, pointListFamily}) {
        for (auto& entry : family()) {
            // The name is copied first because the entry itself is moved into the map in the next
            // statement, while the name is still needed as key and for the error text.
            const std::string name = entry.name();
            if (!byName.emplace(name, std::move(entry)).second)
                throw std::logic_error("catalogue: " + name + " defined twice");
        }
    }
    std::vector<CatalogueEntry> ordered;
    for (const char* name : kOrder) {
        auto it = byName.find(name);
        // A name listed twice also ends up here: its first appearance removed the entry from the
        // map, so the second finds nothing.
        if (it == byName.end())
            throw std::logic_error(std::string("catalogue: ") + name + " is ordered but not defined");
        ordered.push_back(std::move(it->second));
        // Removing each placed entry means that whatever remains after the loop was never listed,
        // which is what the check below relies on.
        byName.erase(it);
    }
    // Reports one leftover at a time, the first by name. With several unlisted tables, the next
    // one shows up only after this one has been listed.
    if (!byName.empty())
        throw std::logic_error("catalogue: " + byName.begin()->first + " is defined but not ordered");
    return ordered;
}

}

// The catalogue lives until the program ends and is never changed after it is built, so references
// to it and pointers to its entries can be kept.
const std::vector<CatalogueEntry>& tableCatalogue()
{
    // Built on the first call, not at program start. If building throws, the static stays
    // uninitialised and the next call tries again.
    static const std::vector<CatalogueEntry> catalogue = buildCatalogue();
    return catalogue;
}

// Walks the list from the front and ignores case, unlike the exact match used while building. An
// unknown name gives nullptr, so test the result before using it.
const CatalogueEntry* findCatalogueEntry(const std::string& tableName)
{
    for (const auto& entry : tableCatalogue()) {
        if (platform::sameNoCase(entry.name(), tableName))
            return &entry;
    }
    return nullptr;
}

}
