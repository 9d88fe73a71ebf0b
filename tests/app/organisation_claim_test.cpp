// One copy of the program at a time on an organisation's folder, wherever it is
// reached from: a pick of an organisation another copy has open, through a link
// from that copy's own base folder, is refused naming the folder's real path and
// who started the other copy, and leaves this copy and the folder as they were; once the other copy has left the
// organisation, or was killed, the pick opens it; and leaving it here lets the
// other copy open it.
#include "option_window_fixture.h"
#include "other_program.h"

#include "app/repair_copies.h"
#include "platform/repair_files.h"
#include "platform/user_accounts.h"
#include "ui/shared_values.h"

#include <QLabel>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;
using testsupport::control;
using testsupport::OtherProgram;

namespace {

std::string inUse(const fs::path& folder)
{
    return "The folder " + fs::canonical(folder).string()
        + " is in use by another copy of the program, started by " + platform::userName(::geteuid())
        + ": it has this organisation open. Close the organisation there first, then open it here.";
}

// Every name below the folder, sub-folders' too.
std::vector<std::string> everythingIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(entry.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

class OrganisationClaimTest : public OptionWindowTest {
protected:
    // The organisation's folder as the other copies reach it: a link in their
    // own base folder.
    std::string throughLink(const std::string& name)
    {
        fs::create_directories(m_otherBase / "PavClub");
        fs::create_directory_symlink(folder(name), m_otherBase / "PavClub" / name);
        return (m_otherBase / "PavClub" / name).string();
    }
    fs::path folder(const std::string& name) const { return base() / "PavClub" / name; }

    // Forked before SetUp starts this copy: no table is open yet.
    OtherProgram m_first, m_second;
    testsupport::TempFolder m_otherBase;
};

TEST_F(OrganisationClaimTest, APickOfAnOrganisationAnotherCopyHasOpenIsRefusedUntilItLetsGo)
{
    openFirstTime("ClubLable", "ClubCombo", "Kestrels", 1);
    exitOption();
    openFirstTime("ClubLable", "ClubCombo", "Hawks", 1);
    exitOption();
    const std::string kestrels = throughLink("Kestrels");
    struct Other {
        const char* what;
        OtherProgram& program;
        void (OtherProgram::*letGo)();
    };
    const Other others[] = {
        {"left there", m_first, &OtherProgram::leave},
        {"killed", m_second, &OtherProgram::kill},
    };
    for (const auto& other : others) {
        SCOPED_TRACE(other.what);
        ASSERT_EQ(other.program.open(kestrels), "");
        const auto before = everythingIn(folder("Kestrels"));

        pick("ClubCombo", "Kestrels");
        EXPECT_EQ(messages.texts(), std::vector<std::string>{inUse(folder("Kestrels"))});
        EXPECT_FALSE(option().isVisible());
        EXPECT_EQ(ui::shared().organisationName(), "Hawks");
        EXPECT_EQ(control<QLabel>(window(), "Label3")->text(), "Hawks");
        EXPECT_EQ(ui::shared().organisationFolder, folder("Hawks").string());
        EXPECT_EQ(everythingIn(folder("Kestrels")), before);
        messages.clear();

        (other.program.*other.letGo)();
        pick("ClubCombo", "Kestrels");
        EXPECT_TRUE(option().isVisible());
        EXPECT_EQ(control<QLabel>(window(), "Label3")->text(), "Kestrels");
        EXPECT_TRUE(messages.none());
        exitOption();
        pick("ClubCombo", "Hawks");
        exitOption();
    }
}

// The one claim is the opening's: a refused pick is told by the main window's
// opening, with its progress caption up, and the repair put-back that writes
// before the opening waits for the claim.
TEST_F(OrganisationClaimTest, ARefusedPickIsTheOpeningsOwnAndPutsNoRepairBack)
{
    openFirstTime("ClubLable", "ClubCombo", "Kestrels", 1);
    exitOption();
    openFirstTime("ClubLable", "ClubCombo", "Hawks", 1);
    exitOption();
    // A repair of Kestrels' member register killed half-way: its saved copy and note.
    const fs::path table = folder("Kestrels") / "MembersList1.db";
    const std::string repairs = platform::repairsFolderIn(platform::sharedFolder(base().string()));
    fs::create_directories(repairs);
    const std::string copy = platform::freeCopyPath(repairs, "MembersList1.db");
    fs::copy_file(table, copy);
    app::noteRepairStarted(copy, table.string());
    ASSERT_EQ(m_first.open(throughLink("Kestrels")), "");
    const auto before = everythingIn(folder("Kestrels"));

    CaptionWatch watch;
    control(window(), "Label4")->installEventFilter(&watch);
    pick("ClubCombo", "Kestrels");
    control(window(), "Label4")->removeEventFilter(&watch);
    EXPECT_EQ(watch.steps, (std::vector<std::string>{"show Opening Files for selected Organisation", "hide"}));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{inUse(folder("Kestrels"))});
    EXPECT_EQ(ui::shared().organisationName(), "Hawks");
    EXPECT_EQ(ui::shared().organisationFolder, folder("Hawks").string());
    EXPECT_EQ(everythingIn(folder("Kestrels")), before);
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_TRUE(fs::exists(platform::repairNotePath(copy)));
    messages.clear();

    m_first.leave();
    pick("ClubCombo", "Kestrels");
    EXPECT_TRUE(option().isVisible());
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find("did not finish. The table was put back"), std::string::npos)
        << messages.texts()[0];
    EXPECT_FALSE(fs::exists(copy));
}

TEST_F(OrganisationClaimTest, LeavingTheOrganisationHereLetsAnotherCopyOpenIt)
{
    openFirstTime("ClubLable", "ClubCombo", "Kestrels", 1);
    const std::string kestrels = throughLink("Kestrels");
    EXPECT_EQ(m_first.open(kestrels), inUse(folder("Kestrels")));
    exitOption();
    EXPECT_EQ(m_first.open(kestrels), "");
}

}
