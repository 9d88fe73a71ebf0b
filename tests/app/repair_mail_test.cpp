// A table repair killed half-way leaves the table's rows in its saved copy alone,
// and the e-mail staging shares "c:\APavorin" with it: a mail sent meanwhile from
// another organisation of the base folder must neither take that copy for one
// of its files nor delete it, wherever it was left, so that the next opening of
// the repaired organisation puts every row back.
#include "option_window_fixture.h"
#include "killed_run.h"
#include "recording_launcher.h"

#include "app/TCorruptWindow.h"
#include "catalogue/organisation_alias.h"
#include "exchange/TResultTransferWindow.h"
#include "exchange/staging.h"
#include "platform/repair_files.h"
#include "store/engine.h"
#include "store/progress_watch.h"
#include "ui/file_lists.h"
#include "ui/shared_values.h"

#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using testsupport::click;

// The regular files of a folder and of every folder below it, by their path
// under the folder, sorted.
Names filesBelow(const fs::path& folder)
{
    Names names;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file())
            names.push_back(fs::relative(it->path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

class RepairAndMailTest : public OptionWindowTest {
protected:
    fs::path shared() const { return exchange::stagingFolder(base().string()); }

    // The repair of the open organisation's member register, through its window,
    // in another program killed at the moment `killNow` picks.
    void repairKilled(const std::function<bool(const store::Progress&)>& killNow)
    {
        messages.answer({true});
        click(option(), "Label6");
        auto& repair = persistent<TCorruptWindow>();
        auto* list = testsupport::control<ui::FileList>(repair, "FileListBox1");
        const auto found = list->findItems(QStringLiteral("MembersList1.db"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
        // The child must not share this program's connections.
        store::engine().closeAll();
        store::engine().addAlias(catalogue::organisationAlias, ui::shared().organisationFolder);
        testsupport::runUntilKilled([&] {
            store::watchProgress([&](const store::Progress& now) {
                if (killNow(now))
                    raise(SIGKILL);
            });
            click(repair, "BitBtn2");
        });
        exitOption();
    }

    // A mail of the other club's member register to a club, as a user sends it.
    void mailFromHawks()
    {
        pick("ClubCombo", "Hawks");
        click(option(), "ResultTransferButton");
        auto& mail = persistent<TResultTransferWindow>();
        click(mail, "MemberCheckBox");
        testsupport::type(mail, "ClubEMailEdit", "club@example.org");
        click(mail, "ClubMailButton");
        exitOption();
    }

    // Each saved copy and its note as a run before the repairs had a folder of
    // their own left them: in "c:\APavorin" itself, under a name free there.
    void leaveAsAnOlderRun()
    {
        std::vector<std::string> copies;
        for (const auto& entry : fs::directory_iterator(shared() / "Repairs"))
            if (const std::string copy = platform::copyOfNote(entry.path().string()); !copy.empty())
                copies.push_back(copy);
        for (const std::string& copy : copies) {
            const std::string there = platform::freeCopyPath(shared().string(), fs::path(copy).filename().string());
            fs::rename(copy, there);
            fs::rename(platform::repairNotePath(copy), platform::repairNotePath(there));
        }
        // Its scratch tables lay there too.
        for (const auto& entry : fs::directory_iterator(shared() / "Repairs"))
            fs::rename(entry.path(), shared() / entry.path().filename());
        ASSERT_TRUE(filesBelow(shared() / "Repairs").empty());
    }

    testsupport::RecordingLauncher launcher;
};

TEST_F(RepairAndMailTest, AMailOfAnotherOrganisationLeavesAKilledRepairsCopyToBePutBack)
{
    openFirstTime("ClubLable", "ClubCombo", "Hawks", 1);
    addRow("MembersList1", {{"MemNo", "901"}, {"MemberName", "H. Valk"}});
    exitOption();
    openFirstTime("ClubLable", "ClubCombo", "Kestrels", 1);
    const std::string kestrels = ui::shared().organisationFolder;
    for (int i = 0; i < 30; ++i)
        addRow("MembersList1", {{"MemNo", std::to_string(100 + i)}, {"MemberName", "Member " + std::to_string(i)}});
    const auto before = testsupport::rows(kestrels, "MembersList1");

    struct Case {
        const char* what;
        std::function<bool(const store::Progress&)> killNow;
        bool leftByAnOlderRun;   // the copy and its note directly in "c:\APavorin"
    };
    const Case cases[] = {
        {"killed at its first write", [](const store::Progress& now) { return now.writes == 1; }, false},
        {"killed after its first commit", [](const store::Progress& now) { return now.commits == 1; }, false},
        {"an older run's copy", [](const store::Progress& now) { return now.writes == 1; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        repairKilled(c.killNow);
        // Only the saved copy holds the rows now.
        const fs::path table = fs::path(kestrels) / "MembersList1.db";
        ASSERT_TRUE(!fs::exists(table) || testsupport::rowCount(kestrels, "MembersList1") == 0);
        ASSERT_FALSE(filesBelow(shared() / "Repairs").empty());
        if (c.leftByAnOlderRun)
            leaveAsAnOlderRun();

        messages.clear();
        launcher.urls.clear();
        mailFromHawks();
        EXPECT_TRUE(messages.none()) << messages.texts().front();
        ASSERT_EQ(launcher.urls.size(), 1u);
        // The mail tells the user to attach every file of the folder: those are
        // the mail's own, nothing of the repair.
        const auto items = QUrlQuery(QUrl(QString::fromStdString(launcher.urls[0]))).queryItems(QUrl::FullyDecoded);
        EXPECT_EQ(items.back().second.toStdString(), exchange::attachStagedText);
        Names staged;
        for (const auto& entry : fs::directory_iterator(shared()))
            if (entry.is_regular_file())
                staged.push_back(entry.path().filename().string());
        EXPECT_EQ(staged, Names{"MembersList1.db"});
        EXPECT_EQ(testsupport::rowCount(shared().string(), "MembersList1"), 1);

        messages.clear();
        pick("ClubCombo", "Kestrels");
        ASSERT_FALSE(messages.none());
        EXPECT_NE(messages.texts().front().find("did not finish. The table was put back"), std::string::npos)
            << messages.texts().front();
        EXPECT_EQ(testsupport::rows(kestrels, "MembersList1"), before);
        // Nothing of the repair is left to put back over the table again.
        EXPECT_EQ(filesBelow(shared()), Names{"MembersList1.db"});
    }
}

}
