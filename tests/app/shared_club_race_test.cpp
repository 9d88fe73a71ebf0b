// A member whose desktop keeps Debian's umask 022 makes the club's race in the
// club's folder (the group's, set-group-ID, group-writable): another member,
// with no help from anyone, may write everything the first member's start made
// and adds a bird to the race.
#include "first_result_fixture.h"

#include "club_users.h"
#include "typed_keys.h"
#include "racecalc/TRaceCalc1Window.h"
#include "store/table.h"
#include "ui/shared_values.h"

#include <QApplication>
#include <QTest>

#include <unistd.h>

namespace {

using firstresult::lofts;
using firstresult::raceName;

class SharedClubFolder : public FirstResultTest {
protected:
    // `work` as the member with `umask`, on the program started in `base`:
    // "" when it went through with no word but the ones the steps expect.
    std::string asMember(uid_t member, mode_t umask, const std::filesystem::path& base,
                         const std::function<std::string()>& work)
    {
        const auto run = testsupport::asMember(
            member,
            [&] {
                startIn(base);
                std::string wrong = work();
                // A check of the steps' own fails in the child, where the test cannot see it.
                if (::testing::Test::HasFailure())
                    wrong += "\na check of the steps failed (told above)";
                stop();
                for (const std::string& text : messages.texts())
                    wrong += "\nsaid: " + text;
                return wrong;
            },
            umask);
        return run.ran ? run.output : "the start did not run: " + run.output;
    }

    // The birds stored in the race, by member.
    static std::string raceMembers()
    {
        store::Table birds(ui::shared().organisationFolder, raceName);
        birds.open();
        std::string members;
        for (birds.first(); !birds.eof(); birds.next())
            members += " " + birds.asString("MemNo");
        return members;
    }
};

TEST_F(SharedClubFolder, AMemberWithUmask022MakesARaceAnotherMemberWrites)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the club's two members can be made only by root";
    const testsupport::TempFolder base;
    ASSERT_EQ(testsupport::shareWithTheClub(base.path()), "");

    EXPECT_EQ(asMember(testsupport::kMember, 022, base.path(),
                       [&] {
                           openClub();
                           addMembers();
                           addStationAndRace();
                           calculateDistances();
                           auto& calc = openRace();
                           enterMember(calc, lofts[0].memNo);
                           testsupport::typeWithTabs(lofts[0].birdKeys);
                           closeRace(calc);
                           return raceMembers() == " 101" ? "" : "the race holds" + raceMembers();
                       }),
              "");
    EXPECT_EQ(testsupport::asMember(testsupport::kColleague,
                                    [&] { return testsupport::entriesWhereWriting(base.path(), false); })
                  .output,
              "");

    EXPECT_EQ(asMember(testsupport::kColleague, 002, base.path(),
                       [&] {
                           pickClub();
                           // The race goes on under the clock detail the member added.
                           testsupport::click(option(), "CalcRaceButton");
                           auto& calc = persistent<TRaceCalc1Window>();
                           calc.activateWindow();
                           if (!QTest::qWaitForWindowActive(&calc))
                               return std::string("\"Calculate Races\" did not come to the front");
                           testsupport::clickGridRow(calc, "DBGrid1", raceName, 1);
                           enterMember(calc, lofts[1].memNo);
                           testsupport::typeWithTabs(lofts[1].birdKeys);
                           closeRace(calc);
                           return raceMembers() == " 101 102" ? "" : "the race holds" + raceMembers();
                       }),
              "");
}

}
