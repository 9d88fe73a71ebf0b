// Two members of a club's group take turns with the program in one base folder
// (the group's, set-group-ID), one with Debian's umask 022, the other with 002:
// whatever either start makes there, the lock file among it, the other member
// may write after it, and a user outside the group may write nothing.
#include "main_window_fixture.h"

#include "app/THoofOpsie.h"
#include "club_users.h"
#include "free_ids.h"
#include "small_disk.h"

#include <QDialog>

#include <filesystem>
#include <fcntl.h>
#include <grp.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const uid_t kOutsider = testsupport::freeIdFor(4249);

// What is wrong with the folder's access after a start: each member may write
// everything in it, the outsider nothing.
std::string accessAccount(const fs::path& folder)
{
    std::string wrong;
    for (const uid_t member : {testsupport::kMember, testsupport::kColleague}) {
        const auto run = testsupport::asMember(member, [&] { return testsupport::entriesWhereWriting(folder, false); });
        if (!run.ran || !run.output.empty())
            wrong += "\nuser " + std::to_string(member) + " may not write:" + run.output;
    }
    const auto outsider = testsupport::runInChild([&] {
        const gid_t own[] = {kOutsider};
        if (::setgroups(1, own) != 0 || ::setgid(kOutsider) != 0 || ::setuid(kOutsider) != 0)
            return std::string(" cannot become the outsider");
        return testsupport::entriesWhereWriting(folder, true);
    });
    if (!outsider.ran || !outsider.output.empty())
        wrong += "\nthe outsider may write:" + outsider.output;
    return wrong;
}

class SharedBaseFolder : public MainWindowTest {
protected:
    // Opens the organisation through its list, the first opening's questions
    // left as they come up. "" when they came as many as `questions`.
    std::string open(const char* list, const QString& name, int questions)
    {
        const int before = modals.dialogsShown();
        for (int i = 0; i < questions; ++i)
            modals.then([](QDialog&) {});
        pick(list, name);
        const int asked = modals.dialogsShown() - before;
        return asked == questions ? "" : name.toStdString() + " asked " + std::to_string(asked) + " questions";
    }
};

TEST_F(SharedBaseFolder, EachMemberMayWriteWhatTheOthersStartMade)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the club's two members can be made only by root";
    ASSERT_EQ(testsupport::shareWithTheClub(base()), "");

    EXPECT_EQ(startAs(
                  testsupport::kMember,
                  [&] {
                      add("ClubLable", QStringLiteral("Kestrels"));
                      return open("ClubCombo", QStringLiteral("Kestrels"), 1);
                  },
                  022),
              "");
    EXPECT_EQ(testsupport::ownership(base() / "Pavorin.lock"), testsupport::withFreeIds("4242:4343 0664"));
    EXPECT_EQ(accessAccount(base()), "");

    // The colleague opens the club the member made (its scratch tables made anew)
    // and adds a division to the registries the member's start made.
    EXPECT_EQ(startAs(testsupport::kColleague,
                      [&] {
                          std::string wrong = open("ClubCombo", QStringLiteral("Kestrels"), 0);
                          testsupport::click(persistent<THoofOpsie>(), "OpsieExitButton");
                          add("DivLable", QStringLiteral("Northern"));
                          if (listed("SecCombo") != QStringList{"Northern"})
                              wrong += "the division is not listed";
                          return wrong;
                      }),
              "");
    EXPECT_EQ(accessAccount(base()), "");

    EXPECT_EQ(startAs(
                  testsupport::kMember, [&] { return open("SecCombo", QStringLiteral("Northern"), 2); }, 022),
              "");
    EXPECT_EQ(accessAccount(base()), "");
}

}
