// The file's name alone decides what an import does with it.
#include "exchange/import_dispatch.h"

#include <gtest/gtest.h>

namespace {

using exchange::ImportKind;

// Each path passes through bareName and then importKind, so folder, drive letter and letter case
// must have no effect on the kind.
TEST(ImportDispatch, NamesInAnyCaseAndFolder)
{
    struct Case { const char* path; ImportKind want; };
    // A name matching no register falls back to a race file, ours for .db and the earlier
    // edition's for .dbf. The doubled ending of MembersList1.db.db stops it matching the member
    // register.
    const Case cases[] = {
        {"membersList1.db", ImportKind::Members},
        {"A:\\MEMBERSLIST1.DB", ImportKind::Members},
        {"C:\\DATA\\MembersList1.db", ImportKind::Members},
        {"/data/other/MembersList.db", ImportKind::Members},
        {"RaceMap.DB", ImportKind::RaceProgramme},
        {"racemap1.db", ImportKind::RaceProgramme},
        {"DistPoint.db", ImportKind::Stations},
        {"DistanceRecord.db", ImportKind::Distances},
        {"BirdRegister.db", ImportKind::Birds},
        {"naamlys.dbf", ImportKind::EarlierMembers},
        {"Wedaf.DBF", ImportKind::EarlierStations},
        {"AFSTANDE.DBF", ImportKind::EarlierDistances},
        {"BirdBasket.db", ImportKind::RaceFile},
        {"Kimberley.db", ImportKind::RaceFile},
        {"MembersList1.db.db", ImportKind::RaceFile},
        {"RACE1F.DBF", ImportKind::EarlierRaceFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(exchange::importKind(exchange::bareName(c.path)), c.want);
    }
    // Comparing the bare names themselves shows a folder left in one of them, which the kinds
    // alone might hide.
    EXPECT_EQ(exchange::bareName("A:\\MEMBERSLIST1.DB"), exchange::bareName("C:\\DATA\\MEMBERSLIST1.DB"));
}

}
