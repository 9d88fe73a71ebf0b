// A member of the club's group swaps the club's folder for a link to the other
// member's private organisation at every file the program opens in it, and
// back, while the other member opens the club again and again and adds a member
// and a bird each time: nothing is made, written or removed in the private
// organisation, and every member and bird is in the club's own files or its add
// was refused naming the club's folder.
//
// The openings go through the main window and the option window; the adds go
// through the register engines as the member and bird windows call them, on the
// tables those windows open through the organisation's alias, which keeps two
// hundred openings within a minute or so under the sanitizers.
#include "main_window_fixture.h"

#include "app/THoofOpsie.h"
#include "catalogue/organisation_alias.h"
#include "club_users.h"
#include "private_home.h"
#include "registers/bird_register.h"
#include "registers/member_register.h"
#include "registers/register_tables.h"
#include "store/bound_table.h"
#include "swap_at_open.h"
#include "table_rows.h"

#include <QDialog>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kOpenings = 200;

class ClubFolderSwap : public ClubOfTheGroupTest {
protected:
    // The colleague opens the club from the main window, adds member and bird
    // `100 + opening` where the opening brought the option window up, and closes
    // it, leaving the club, to open it again: "+member N" and "+bird N" for each
    // one added, and "unnamed: " with any refusal, thrown or shown, that does not
    // name the club's folder, or "own claim refused: " with one that takes the
    // program's own claim on the club for another copy's.
    std::string colleagueAddsAtEveryOpening()
    {
        return startAs(testsupport::kColleague, [&] {
            std::string account;
            const auto named = [&](const std::string& refusal) {
                if (refusal.find(m_club.string()) == std::string::npos)
                    account += "unnamed: " + refusal + "\n";
                // No other copy of the program is running: its own claim must not stand
                // in its way.
                if (refusal.find("in use by another copy") != std::string::npos)
                    account += "own claim refused: " + refusal + "\n";
            };
            auto& options = persistent<THoofOpsie>();
            for (int opening = 0; opening < kOpenings; ++opening) {
                pick("ClubCombo", QStringLiteral("Kestrels"));
                // A refused opening is told (checked below) and brings up no window to
                // add from.
                if (!options.isVisible())
                    continue;
                const std::string memNo = std::to_string(100 + opening);
                try {
                    addMemberAndBird(memNo, account, named);
                } catch (const std::exception& refused) {
                    named(refused.what());
                }
                testsupport::click(options, "OpsieExitButton");
            }
            for (const std::string& said : messages.texts())
                named(said);
            messages.clear();
            return account;
        });
    }

    // As the member and bird windows call their registers, on the tables they
    // open.
    static void addMemberAndBird(
        const std::string& memNo, std::string& account, const std::function<void(const std::string&)>& named)
    {
        store::Table members, birds;
        store::openBound(members, catalogue::organisationAlias, registers::membersTable);
        registers::MemberDraft member;
        member.memNo = memNo;
        member.lastName = "Typed";
        member.orgName = "Kestrels";
        const auto memberAdded = registers::MemberRegister(members, race::Level::Club).add(member, nullptr);
        if (!memberAdded.ok())
            return named(memberAdded.message);
        account += "+member " + memNo + "\n";
        store::openBound(birds, catalogue::organisationAlias, registers::birdsTable);
        const registers::BirdDetail bird{memNo, "ZA", "2026", "1" + memNo, "C", "Blue"};
        const auto birdAdded = registers::BirdRegister(birds, members).add(bird, nullptr);
        if (!birdAdded.ok())
            return named(birdAdded.message);
        account += "+bird " + memNo + "\n";
    }

    const fs::path m_club = base() / "PavClub" / "Kestrels";
};

// The numbers of the lines of `account` that begin with `kind`.
std::set<std::string> numbersOf(const std::string& account, const std::string& kind)
{
    std::set<std::string> numbers;
    std::istringstream lines(account);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(kind, 0) == 0)
            numbers.insert(line.substr(kind.size()));
    return numbers;
}

std::set<std::string> columnSet(const fs::path& folder, const char* table, const char* field)
{
    const auto values = testsupport::column(folder.string(), table, field);
    return {values.begin(), values.end()};
}

TEST_F(ClubFolderSwap, TheClubsFolderSwappedForALinkAtEveryOpenLeadsNothingIntoThePrivateOrganisation)
{
    std::vector<fs::path> tables;
    for (const auto& entry : fs::directory_iterator(m_club))
        if (entry.path().extension() == ".db")
            tables.push_back(entry.path());
    const testsupport::PrivateHome home(base() / "home", tables);
    for (const auto& entry : fs::recursive_directory_iterator(home.home))
        ::lchown(entry.path().c_str(), testsupport::kColleague, testsupport::kColleague);
    ::chown(home.home.c_str(), testsupport::kColleague, testsupport::kColleague);
    const auto before = home.snapshot();

    const fs::path laid = m_club.string() + ".link";
    const auto layLink = testsupport::asMember(testsupport::kMember, [&] {
        return ::symlink(home.organisation.c_str(), laid.c_str()) == 0 ? std::string() : "cannot lay the link";
    });
    ASSERT_TRUE(layLink.ran && layLink.output.empty()) << layLink.output;
    const auto exchange
        = [&] { return ::renameat2(AT_FDCWD, laid.c_str(), AT_FDCWD, m_club.c_str(), RENAME_EXCHANGE) == 0; };
    testsupport::SharedCount landed;
    const pid_t swapper = testsupport::swapAtEveryOpen(
        m_club,
        [&](unsigned turn) {
            if (!exchange())
                return;
            landed.add();
            // Long enough that a walk by name often meets the link: most openings are refused.
            ::usleep(turn % 7 * 300);
            exchange();
        },
        testsupport::kMember);
    ASSERT_GT(swapper, 0);
    const std::string account = colleagueAddsAtEveryOpening();
    testsupport::stopSwapping(swapper);
    if (fs::is_symlink(m_club))
        exchange();

    EXPECT_EQ(home.snapshot(), before);
    EXPECT_EQ(account.find("unnamed: "), std::string::npos) << account;
    EXPECT_EQ(account.find("own claim refused: "), std::string::npos) << account;
    EXPECT_GE(landed.value(), 1000);
    // Every add told done is in the club's own files, and nothing else is.
    const auto members = numbersOf(account, "+member "), birds = numbersOf(account, "+bird ");
    EXPECT_GE(members.size(), 20u) << account;
    EXPECT_EQ(columnSet(m_club, registers::membersTable, "MemNo"), members);
    EXPECT_EQ(columnSet(m_club, registers::birdsTable, "MemNo"), birds);
}

}
