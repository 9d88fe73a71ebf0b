// The import window as a user drives it: showing it, picking a race and a file,
// importing, the club-name panel, closing; and the check window before it.
#include "import_fixture.h"
#include "race_merge_fixture.h"

#include "exchange/TCheckValueWindow.h"
#include "exchange/TClubNameWindow.h"
#include "exchange/TTransferCalcWindow.h"
#include "exchange/import_checks.h"
#include "exchange/import_race.h"
#include "exchange/import_source.h"
#include "exchange/race_completion.h"
#include "club_users.h"
#include "free_ids.h"
#include "file_bytes.h"
#include "platform/paths.h"
#include "catalogue/race_file.h"
#include "race/race_file.h"
#include "registers/TBirdWindow.h"
#include "registers/bird_warning.h"
#include "no_override.h"
#include "root_only.h"
#include "scripted_messages.h"
#include "store/engine.h"
#include "ui/data_grid.h"
#include "ui/file_lists.h"
#include "ui/lookup_list.h"
#include "ui/modal.h"
#include "ui/window_registry.h"
#include "window_test.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <unistd.h>

namespace {

using namespace exchangetest;
using testsupport::click;
using testsupport::control;
using Names = std::vector<std::string>;
using registers::WarnedBird;

// The import's bird-not-registered warning, read while it is up; OK closes it.
WarnedBird importWarning(QWidget* parent)
{
    // The callback below fills this by reference while warn runs, so it has to be declared before
    // the script and outlive the dialog.
    WarnedBird seen;
    testsupport::ModalScript modals;
    // Queued before the dialog exists: the modal call further down returns only after the dialog
    // closes, so reading and closing must be arranged beforehand.
    modals.then([&](QDialog& d) {
        const auto text = [&d](const char* label) { return control<QLabel>(d, label)->text().toStdString(); };
        // The labels are read in the field order of WarnedBird: member number, member name, club,
        // ring letters, year, ring number. For the Club1 row used further down that gives {"21",
        // "Piet Botha", "Falcons", "GP", "26", "7"}.
        seen = {text("Label5"), text("Label6"), text("Label11"), text("Label3"), text("Label7"), text("Label8")};
        click(d, "BitBtn1");
    });
    // The call passes a caller tag and a parent but no bird. The values in the dialog therefore
    // come from whatever stands as the import's source at that moment, which is what the
    // bird-warning test checks before, during and after an import.
    TBirdWindow::warn(registers::importCaller, parent);
    return seen;
}

// Stands in for the race import at its hand-off: warns of the bird on the row it
// is handed, as the import's bird check does.
class WarningImport : public TTransferCalcWindow {
public:
    // One entry for each hand-off, in the order of the imports.
    std::vector<WarnedBird> warned;

protected:
    // Replaces the real race import, so no rows are merged and no race file is filled. The window
    // is the dialog's parent, and the flag it is handed plays no part.
    void importRaceFile(bool) override { warned.push_back(importWarning(this)); }
};

// Drives one import window through its controls by object name, with message texts collected
// instead of shown. A test calls shown() or active() first: the other helpers dereference m_window
// and do not create it.
class ImportWindow : public ImportFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the own club is written. Tests rely on Kestrels as the
        // own club unless they set another.
        ImportFixture::SetUp();
        setOwnClub("Kestrels");
    }
    TTransferCalcWindow& shown()
    {
        // Made on the first call and reused afterwards, so calling shown() after close() tests a
        // second showing of the same window, with whatever state it kept. A test may also put a
        // subclass into m_window first, and that one is then shown.
        if (!m_window)
            m_window = std::make_unique<TTransferCalcWindow>();
        m_window->show();
        return *m_window;
    }
    // Picks a race by its text, as a user would from the list. A failed ASSERT here leaves only
    // this helper and not the calling test, so the trailing race name helps to tell which pick
    // failed.
    void pickRace(const char* race)
    {
        auto* list = control<ui::LookupList>(*m_window, "DBLookupComboBox1");
        const int i = list->findText(QString::fromUtf8(race));
        ASSERT_GE(i, 0) << race;
        list->setCurrentIndex(i);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is
        // sent by hand; without it the window would not learn of the pick.
        emit list->activated(i);
    }
    // A click with the mouse on the file in the list as shown.
    void pickFile(const std::string& folderPath, const char* file)
    {
        // The folder is set first so that the file list holds that folder's files before it is
        // searched. The list must already be showing the right kind of file: tests click BitBtn2
        // beforehand for .dbf files and BitBtn1 to go back to .db files.
        control<ui::FolderList>(*m_window, "DirectoryListBox1")->setFolder(QString::fromStdString(folderPath));
        auto* list = control<ui::FileList>(*m_window, "FileListBox1");
        const auto found = list->findItems(QString::fromUtf8(file), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << file;
        // The click goes to a point inside the viewport, so an item scrolled out of view has to be
        // brought in first or the click would miss it.
        list->scrollToItem(found.front());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
        // Makes sure the click landed on the wanted file, so that a later failure is about the
        // window's reaction and not about the pick.
        ASSERT_EQ(list->fileName(), QString::fromUtf8(file));
    }
    // Shown and active, so that the focus moves as a user moves it.
    TTransferCalcWindow& active()
    {
        // Focus events reach a window only while it is active, so this waits for the activation
        // before a test looks at the focus widget.
        auto& w = shown();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
    void importPicked() { click(*m_window, "ImportBitBtn"); }

    // Declared before m_window and so destroyed after it: a message raised while the window goes
    // down still finds the collector.
    testsupport::ScriptedMessages messages;
    std::unique_ptr<TTransferCalcWindow> m_window;
};

TEST_F(ImportWindow, ShowingRefreshesTheRacesAndResetsTheAllAnswers)
{
    // Three states of a race: Full has a file with a row but a blank mark, Empty has a file
    // without rows but is marked Y, and Missing is marked Y with no file at all.
    addRace("Full", "", {{{"MemNo", "1"}, {"MemberName", "A"}, {"ReleaseDate", "03/14/2026"}}});
    addRace("Empty", "Y");
    addRace("Missing", "Y", {}, false);
    auto& w = shown();
    // Showing works the marks out again from the race files: Full, in the middle, goes from blank
    // to Y and takes its date from the row's ReleaseDate, while Empty and Missing lose their Y.
    EXPECT_EQ(column("RaceMap1", "Flown"), (Names{"", "Y", ""}));
    EXPECT_EQ(column("RaceMap1", "RaceDate"), (Names{"", "03/14/2026", ""}));
    EXPECT_EQ(control<ui::LookupList>(w, "DBLookupComboBox1")->count(), 3);

    // Answers are set before closing so that the second showing has something to reset; on a fresh
    // window the checks below would prove nothing.
    w.answers().setAllMembers(true);
    w.answers().setDark(exchange::DarkAnswer::Club);
    w.close();
    messages.clear();
    shown();
    // The reset leaves the dark question at NotAsked, which is a value of its own and not an empty
    // optional.
    EXPECT_FALSE(w.answers().allMembers());
    EXPECT_EQ(w.answers().dark(), exchange::DarkAnswer::NotAsked);
}

// Shown, the window advises over the race grid while the race list, with each
// race's flown mark beside it, has the focus. Entering the drive list or the race
// panel from elsewhere sends the advice back.
TEST_F(ImportWindow, ShownTheRaceListIsReadyBesideTheAdvice)
{
    addRace("Full", "", {{{"MemNo", "1"}, {"MemberName", "A"}}});
    addRace("Missing", "Y", {}, false);
    // The clicks are made in order, and adviceStays tells whether Panel4 is still up after the
    // last of them.
    struct Case { const char* what; std::vector<const char*> clicks; bool adviceStays; };
    // The race list has the focus from the start, so entering it takes a click on a button first.
    // That is why the last case has two clicks, and why the second case checks that the button
    // alone does not send the advice away.
    const Case cases[] = {
        {"only shown", {}, true},
        {"leaving the race list for a button", {"BitBtn1"}, true},
        {"into the drive list", {"DriveComboBox1"}, false},
        {"back into the race list", {"BitBtn1", "DBLookupComboBox1"}, false},
    };
    // The cases share one window, closed and shown again each time. The checks before the clicks
    // therefore also prove that showing brings the advice back after a case that sent it away.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& w = active();
        auto* races = control<ui::LookupList>(w, "DBLookupComboBox1");
        EXPECT_TRUE(races->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), races);
        EXPECT_TRUE(w.Panel4->isVisible());
        EXPECT_FALSE(w.RaceDBGrid->isVisible());
        ASSERT_EQ(races->count(), 2);
        // Column 1 of the list's model holds the flown mark. Missing was added with Y but has no
        // race file, so its mark reads blank by now.
        EXPECT_EQ(races->model()->index(0, 1).data().toString(), "Y");   // Full's flown mark beside it
        EXPECT_EQ(races->model()->index(1, 1).data().toString(), "");
        for (const char* name : c.clicks) {
            QTest::mouseClick(control(w, name), Qt::LeftButton);
            // A click on a combo box opens its popup, which would catch the next click of the
            // case, so it is closed at once.
            if (auto* list = qobject_cast<QComboBox*>(control(w, name)))
                list->hidePopup();
        }
        EXPECT_EQ(w.Panel4->isVisible(), c.adviceStays);
        // Compared for being unequal: the grid is visible exactly when the advice is not, since
        // one takes the other's place.
        EXPECT_NE(w.RaceDBGrid->isVisible(), c.adviceStays);
        EXPECT_TRUE(races->isVisible());
        w.close();
        messages.clear();
    }
    EXPECT_EQ(m_window->Edit6->toolTip(), "mm/hh/yyyy");
    EXPECT_EQ(m_window->Edit7->toolTip(), "hh:mm:sec");
}

// One click on a file acts on that file at once: a dBASE file brings the
// nominations forward, a member file at Club level the club names in it.
TEST_F(ImportWindow, AFileClickedOnceIsActedOnAtOnce)
{
    giveFile("MembersList1", {{{"MemNo", "1"}, {"OrgName", "Falcons"}}});
    giveFile("DistanceRecord", {{{"MemNo", "1"}, {"RaceName", "Kimberley"}, {"OrgName", "Kestrels"}}});
    // Given as CLUBF.DBF but picked below as CLUBF.dbf, which is how the file list spells it; the
    // pick matches the text exactly.
    giveDbf("CLUBF.DBF", {{"LIDNO", 'C', 6, 0}}, {{"1"}});
    // The panel is a pointer to a member of the window, so each case can name the panel it expects
    // before a window exists. A null club means that the club list is not looked at.
    struct Case { const char* what; const char* mask; const char* file; QWidget* TTransferCalcWindow::*panel; const char* club; };
    const Case cases[] = {
        {"a dBASE race file", "BitBtn2", "CLUBF.dbf", &TTransferCalcWindow::Panel3, nullptr},
        {"a member file", "BitBtn1", "MembersList1.db", &TTransferCalcWindow::Panel5, "Falcons"},
        {"then a distance file", "BitBtn1", "DistanceRecord.db", &TTransferCalcWindow::Panel5, "Kestrels"},
    };
    auto& w = shown();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Switches the list between .dbf and .db files; the wanted file would not be listed
        // otherwise.
        click(w, c.mask);
        pickFile(other(), c.file);
        EXPECT_TRUE((w.*c.panel)->isVisible());
        EXPECT_FALSE(w.Panel4->isVisible());
        if (c.club) {
            // Exactly one entry also proves that the list is refilled and not added to: after the
            // member file it holds Falcons, and after the distance file only Kestrels.
            ASSERT_EQ(w.ListBox1->count(), 1);
            EXPECT_EQ(w.ListBox1->item(0)->text(), c.club);
        }
    }
}

TEST_F(ImportWindow, RaceFilesNeedARaceAndTheRaceFileLayout)
{
    // The race is added without a file, so that the test can see the import click make one.
    addRace("Kimberley", "", {}, false);
    addRow("DistPoint", {{"RaceName", "Kimberley"}});
    // Shares the RaceName and MemNo fields with race data but lacks the race file layout, so it
    // must be told apart by its structure.
    giveFile("BirdBasket", {{{"RaceName", "Kimberley"}, {"MemNo", "1"}}});
    store::Table(other(), "Club1").createTable(catalogue::raceFileDef("Club1", race::Level::Club));
    auto& w = shown();

    pickFile(other(), "Club1.db");
    importPicked();
    // The file has the right layout, so the only thing in the way is the race not yet chosen, and
    // nothing else is reported.
    EXPECT_EQ(messages.texts(), Names{exchange::noRaceChosenText});

    messages.clear();
    pickRace("Kimberley");
    EXPECT_EQ(w.ImportRaceName, "Kimberley");
    pickFile(other(), "BirdBasket.db");
    importPicked();
    EXPECT_EQ(messages.texts(), Names{"BirdBasket.db is not a race file"});
    // The chosen race's file is made at the click, whatever the file picked.
    EXPECT_TRUE(race::raceFileExists(folder(), "Kimberley"));
    // The refused file leaves the flown mark blank, even though the race now has a file.
    EXPECT_EQ(column("RaceMap1", "Flown"), Names{""});

    messages.clear();
    pickFile(other(), "Club1.db");
    importPicked();
    EXPECT_TRUE(messages.none());
    // Club1.db has the layout but no rows: the import goes through without a message, and the mark
    // becomes N where the refusal left it blank.
    EXPECT_EQ(column("RaceMap1", "Flown"), Names{"N"});
    // The dBASE alias belongs to .dbf files; importing .db files must not create it.
    EXPECT_FALSE(store::engine().hasAlias(exchange::dbaseAlias));
}

TEST_F(ImportWindow, ARaceNameThatCannotNameAFileShowsTheWrongNameWindow)
{
    // Registers a plain dialog under the name TFileNameWindow. Its object name is what the test
    // later recognises it by, so the real window is not needed.
    ui::WindowRegistry registry({{"TFileNameWindow", [] {
                                      auto* d = new QDialog;
                                      d->setObjectName(QStringLiteral("FileNameWindow"));
                                      return d;
                                  }}});
    registry.createAll();
    // The program is handed a pointer to a local registry, so it has to be set back to null before
    // the test ends, as the last line does.
    ui::setWindows(&registry);
    addRace("Bad.Race", "", {}, false);
    store::Table(other(), "Club1").createTable(catalogue::raceFileDef("Club1", race::Level::Club));
    giveFile("DistPoint", {{{"RaceName", "Beaufort"}}});
    auto& w = shown();
    pickRace("Bad.Race");

    // A register file still goes in.
    pickFile(other(), "DistPoint.db");
    // A register file does not go into the chosen race, so the race's unusable name must not stop
    // it.
    importPicked();
    EXPECT_EQ(column("DistPoint", "RaceName"), Names{"Beaufort"});

    messages.clear();
    testsupport::ModalScript modals;
    QString seen;
    modals.then([&](QDialog& d) { seen = d.objectName(); });
    pickFile(other(), "Club1.db");
    // Here the race name matters: the name window comes up, the import window goes away and the
    // race stays unmarked.
    importPicked();
    EXPECT_EQ(seen, "FileNameWindow");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(column("RaceMap1", "Flown"), Names{""});
    ui::setWindows(nullptr);
}

TEST_F(ImportWindow, OwnTableFilesAndEarlierEditionFiles)
{
    addMember("1", "Kestrels");
    auto& w = shown();
    // Picked from the program's own folder instead of the other one: importing a table into itself
    // has to be refused.
    pickFile(folder(), "MembersList1.db");
    importPicked();
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find("own table files"), std::string::npos);

    messages.clear();
    // A member file of the earlier edition without its Voorl field. The refusal must name the
    // missing field.
    giveDbf("NAAMLYS.DBF", {{"LIDNO", 'C', 6, 0}, {"NAAM", 'C', 30, 0}}, {{"5", "Botha"}});
    click(w, "BitBtn2");
    pickFile(other(), "NAAMLYS.dbf");
    importPicked();
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find("has no field Voorl"), std::string::npos) << messages.texts()[0];
    // The alias points at the folder of the picked .dbf file even though that import was refused.
    EXPECT_EQ(store::engine().aliasFolder(exchange::dbaseAlias), other());
    // Member 1 is still the only one after both refusals: neither doubled by the own file nor
    // joined by member 5.
    EXPECT_EQ(column("MembersList1", "MemNo"), Names{"1"});
}

// The copy an earlier edition's file is read from is made where nobody else can
// lay a name first. Another user's links in a shared temporary folder (sticky, so
// this user cannot remove them), at the names such copies once took (the process
// id and a count), lead to a file of this user's and to a name not there: the
// import goes through, and neither is written.
TEST_F(ImportWindow, AnEarlierEditionFileIsReadWithoutWritingThroughAnotherUsersLinksInTheTemporaryFolder)
{
    // Changing a folder's owner and acting as a second user both need root.
    SKIP_UNLESS_ROOT("laying another user's links");
    namespace fs = std::filesystem;
    const fs::path shared = fs::path(other()).parent_path() / "shared-tmp";
    fs::create_directory(shared);
    ASSERT_EQ(testsupport::shareWithTheClub(shared), "");
    // Held by a third user, as /tmp is by root for a plain user.
    const uid_t third = testsupport::freeIdFor(4249);
    ASSERT_EQ(::chown(shared.c_str(), third, third), 0);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    // Two targets for the two ways a write could show: an existing file whose bytes would change,
    // and a name that would come into being.
    const fs::path victim = fs::path(other()) / "private.txt";
    const fs::path absent = fs::path(other()) / "made-through-a-link";
    testsupport::writeBytes(victim.string(), "a user's own notes\n");
    const std::string pid = std::to_string(::getpid());
    std::vector<fs::path> laid;
    // Four names for each count from 1 to 16, so 64 links: the copy itself, its -wal and -shm
    // companions, and the dotted name with .new- and the process id.
    for (int n = 1; n <= 16; ++n) {
        const std::string name = "pavorin-dbase-" + pid + "-" + std::to_string(n) + ".db";
        for (const std::string& at : {name, name + "-wal", name + "-shm", "." + name + ".new-" + pid})
            laid.push_back(shared / at);
    }
    // Runs as the colleague so that the links belong to another user. The lambda returns an empty
    // text on success and stops at the first link that fails; the check below needs both that it
    // ran and that it said nothing.
    const auto lay = testsupport::asMember(testsupport::kColleague, [&] {
        std::error_code ec;
        for (std::size_t i = 0; i < laid.size() && !ec; ++i)
            fs::create_symlink(i % 2 ? absent : victim, laid[i], ec);
        return ec ? "cannot lay the links: " + ec.message() : std::string();
    });
    ASSERT_TRUE(lay.ran && lay.output.empty()) << lay.output;

    giveEarlierMembers({earlierMember("5", " Botha", "AB", "Falcons")});
    const char* const temporary = std::getenv("TMPDIR");
    // Copied now because setenv may invalidate the pointer from getenv; after that the pointer is
    // only tested for null.
    const std::string kept = temporary ? temporary : "";
    ::setenv("TMPDIR", shared.c_str(), 1);
    {
        // Holds root's override back for this block alone, so the import meets the sticky folder
        // as a plain user would. It ends before the environment is restored and the folder cleaned
        // up.
        const testsupport::OwnerOverrideHeldBack asAnyUser;
        auto& w = shown();
        click(w, "BitBtn2");
        pickFile(other(), "NAAMLYS.dbf");
        importPicked();
        // The window is destroyed inside the block, so whatever it does on the way out also
        // happens under the same limits and the same TMPDIR.
        m_window.reset();
    }
    // An unset variable is unset again and not set to an empty text, since the two are different
    // to later readers.
    if (temporary)
        ::setenv("TMPDIR", kept.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"File Imported"});
    EXPECT_EQ(column("MembersList1", "MemNo"), Names{"5"});

    EXPECT_TRUE(testsupport::readBytes(victim.string()) == "a user's own notes\n")
        << "the file a link led to was written";
    EXPECT_FALSE(fs::exists(absent));
    // symlink_status looks at the link itself and does not follow it, so this catches a link that
    // was removed or replaced by a real file.
    for (const fs::path& link : laid)
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link))) << link;
    fs::remove_all(shared);
}

TEST_F(ImportWindow, ADamagedDbaseFileIsRefusedWhole)
{
    // members is how many records are written before the damage, and says is the part of the
    // message that must name the records lost.
    struct Case {
        const char* what;
        int members;
        std::function<void(std::string&)> damage;
        const char* says;
    };
    // 5000 is hex 1388, stored low byte first as 88 13 00 00. The text is built with an explicit
    // length of 4 because its zero bytes would otherwise end it early. With 1 record there, the
    // missing ones are 2 to 5000.
    const Case cases[] = {
        {"cut short in its second record", 2, [](std::string& bytes) { bytes.resize(bytes.size() - 200); },
         "record 2 of the 2"},
        // 5000 records counted in the header's little-endian count at byte 4.
        {"a header counting 5000 records where 1 is there", 1,
         [](std::string& bytes) { bytes.replace(4, 4, std::string("\x88\x13\0\0", 4)); },
         "records 2 to 5000 of the 5000"},
    };
    addMember("1", "Kestrels");
    // Taken with one member in the register, so the comparison after each case would show a row
    // added as well as a row changed.
    const auto before = rows("MembersList1");
    auto& w = shown();
    click(w, "BitBtn2");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<std::string>> members{earlierMember("5", "Botha", "A", "Falcons"),
                                                      earlierMember("6", "Smit", "A", "Falcons")};
        members.resize(static_cast<std::size_t>(c.members));
        // The file is written whole again for every case, so damage from the case before does not
        // carry over.
        giveEarlierMembers(members);
        // Finds the file whatever the letter case of its name on disk.
        const std::string path = platform::pathNoCase(other(), "NAAMLYS.DBF");
        std::string bytes = testsupport::readBytes(path);
        c.damage(bytes);
        testsupport::writeBytes(path, bytes);

        messages.clear();
        pickFile(other(), "NAAMLYS.dbf");
        importPicked();
        ASSERT_EQ(messages.texts().size(), 1u);
        const std::string said = messages.texts()[0];
        EXPECT_NE(said.find("NAAMLYS.dbf"), std::string::npos) << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        // In both cases the first record is intact. It must stay out too, because a file is taken
        // whole or not at all.
        EXPECT_EQ(rows("MembersList1"), before);
    }
}

TEST_F(ImportWindow, ClubNamePanelAtClubLevelOnly)
{
    // A blank club, a doubled one and one that differs from the own club in letter case only.
    giveFile("MembersList1", {{{"MemNo", "1"}, {"OrgName", ""}},
                              {{"MemNo", "2"}, {"OrgName", "Falcons"}},
                              {{"MemNo", "3"}, {"OrgName", "kestrels"}},
                              {{"MemNo", "4"}, {"OrgName", "Falcons"}}});
    giveFile("DistPoint", {});
    auto& w = shown();
    pickFile(other(), "MembersList1.db");
    QStringList listed;
    auto* list = control<QListWidget>(w, "ListBox1");
    for (int i = 0; i < list->count(); ++i)
        listed << list->item(i)->text();
    // Each name is listed once, the blank included: four rows give three entries.
    EXPECT_EQ(listed, (QStringList{"", "Falcons", "kestrels"}));
    EXPECT_EQ(control<QLabel>(w, "Label40")->text(), "Kestrels");
    // The file has kestrels and the own club is Kestrels, so letter case counts in the match.
    EXPECT_EQ(control<QLabel>(w, "Label42")->text(), "There is NO Match");
    EXPECT_TRUE(w.Panel5->isVisible());

    setOwnClub("Falcons");
    // Another file is picked in between so that the member file is newly chosen and compared with
    // the changed own club.
    pickFile(other(), "DistPoint.db");
    pickFile(other(), "MembersList1.db");
    EXPECT_EQ(control<QLabel>(w, "Label42")->text(), "There is a Match");
}

TEST_F(ImportWindow, ClosingDropsNamelessClubsAndSaysSo)
{
    // Above Club level the own club label stays empty, as checked after the pick.
    openAt(race::Level::Division);
    addRow("Clubs", {{"OrgName", "Falcons"}});
    giveFile("MembersList1", {{{"MemNo", "1"}, {"MemberName", "A"}, {"OrgName", ""}}});
    auto& w = shown();
    pickFile(other(), "MembersList1.db");
    EXPECT_TRUE(control<QLabel>(w, "Label40")->text().isEmpty());
    importPicked();
    // The member's blank OrgName brings a nameless club into the register, which is what closing
    // has to clear out.
    EXPECT_EQ(column("Clubs", "OrgName"), (Names{"", "Falcons"}));
    // Drops what the import said, so that the check at the end sees only the closing message.
    messages.clear();
    click(w, "CompBitBtn");
    EXPECT_EQ(column("Clubs", "OrgName"), Names{"Falcons"});
    EXPECT_EQ(messages.texts(),
              Names{"To Recalculate Schemes and Competitions go to Schemes and Competitions and run Recalculate All"});
}

TEST_F(ImportWindow, ChangingAnImportedClubNamePicksAClubForOneClick)
{
    addRow("Clubs", {{"OrgName", "Eagles"}});
    addRow("Clubs", {{"OrgName", "Falcons"}});
    auto& w = shown();
    testsupport::ModalScript modals;
    // Two dialogs are nested: BitBtn2 on the question opens the club picker, and the second
    // callback works there while the first is still open.
    modals.then([](QDialog& d) { click(d, "BitBtn2"); })
        .then([](QDialog& d) {
            auto* grid = control<ui::DataGrid>(d, "DBGrid1");
            // Row 1 is Falcons, as Eagles comes first in the grid.
            const QRect cell = grid->visualRect(grid->model()->index(1, 0));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            // The picker is closed by rejecting it and the choice still stands, so it must have
            // been written at the click itself.
            d.reject();
        });
    TClubNameWindow question(w.answers(), &w);
    question.Label15->setText(QStringLiteral("Hawks"));
    ui::showModal(question);
    EXPECT_EQ(modals.dialogsShown(), 2);
    EXPECT_EQ(w.answers().clubName(), exchange::ClubNameAnswer::ChangeName);
    EXPECT_EQ(w.answers().replacementClub(), "Falcons");
    // The choice is held in the window's flag label, so the answers and Label18 have to agree.
    EXPECT_EQ(w.answerFlags().Label18->value(), "Falcons");
}

// The race grid and the club picker only show and pick: keys typed into them, an
// empty race grid included, add no row, change none and pick nothing.
TEST_F(ImportWindow, KeysTypedIntoTheListsThatOnlyPickAddAndChangeNothing)
{
    addRow("Clubs", {{"OrgName", "Eagles"}});
    addRow("Clubs", {{"OrgName", "Falcons"}});
    auto& w = shown();
    auto* races = control<ui::DataGrid>(w, "RaceDBGrid");
    // The count is taken before typing, so the check holds for whatever the grid shows with no
    // race picked.
    const int racesShown = races->rowsShown();
    testsupport::typeIntoList(*races);
    EXPECT_EQ(races->rowsShown(), racesShown);
    EXPECT_FALSE(races->newRowOpen());

    const auto clubs = rows("Clubs");
    testsupport::ModalScript modals;
    modals.then([](QDialog& d) { click(d, "BitBtn2"); })
        .then([](QDialog& d) {
            auto* grid = control<ui::DataGrid>(d, "DBGrid1");
            testsupport::typeIntoList(*grid);
            EXPECT_EQ(grid->rowsShown(), 2);
            EXPECT_FALSE(grid->newRowOpen());
            // Closed without a click on a row, so the replacement club must stay empty.
            d.reject();
        });
    TClubNameWindow question(w.answers(), &w);
    ui::showModal(question);
    EXPECT_EQ(rows("Clubs"), clubs);
    EXPECT_EQ(w.answers().replacementClub(), "");
    EXPECT_TRUE(messages.none());
}

TEST_F(ImportWindow, TheImportsBirdWarningShowsTheSourceRowInItsEditionsFields)
{
    addRace("Kimberley", "", {}, false);
    addRow("DistPoint", {{"RaceName", "Kimberley"}});
    store::Table club1(other(), "Club1");
    club1.createTable(catalogue::raceFileDef("Club1", race::Level::Club));
    // The row is built by append, the field values and then post, which stores it. The table is
    // closed before the window opens the same file.
    club1.open();
    club1.append();
    for (const auto& [field, value] : FieldValues{{"MemNo", "21"}, {"MemberName", "Piet Botha"}, {"OrgName", "Falcons"},
                                                  {"Letters", "GP"}, {"Year", "26"}, {"RingNo", "7"}})
        club1.setValue(field, value);
    club1.post();
    club1.close();
    // The same six facts under the earlier edition's field names: LIDNO, NAAM, KLUBNAAM, LETTERS,
    // JAAR and RINGNO stand for MemNo, MemberName, OrgName, Letters, Year and RingNo.
    giveDbf("KIMB.DBF",
            {{"LIDNO", 'C', 6, 0}, {"NAAM", 'C', 30, 0}, {"KLUBNAAM", 'C', 30, 0}, {"LETTERS", 'C', 4, 0},
             {"JAAR", 'C', 4, 0}, {"RINGNO", 'C', 10, 0}},
            {{"5", "Koos Kok", "Eagles", "SA", "25", "9"}});
    // m_window owns the window; the plain pointer is kept only to read the warnings. It must be in
    // place before shown(), which would otherwise make an ordinary window.
    auto* import = new WarningImport;
    m_window.reset(import);
    auto& w = shown();
    // Shown, with no file open yet: nothing to show.
    EXPECT_EQ(importWarning(&w), WarnedBird{});

    pickRace("Kimberley");
    pickFile(other(), "Club1.db");
    importPicked();
    click(w, "BitBtn2");
    pickFile(other(), "KIMB.dbf");
    importPicked();
    EXPECT_EQ(import->warned, (std::vector<WarnedBird>{{"21", "Piet Botha", "Falcons", "GP", "26", "7"},
                                                       {"5", "Koos Kok", "Eagles", "SA", "25", "9"}}));

    // Closed, the window is no source: a later warning of the tag shows nothing.
    click(w, "CompBitBtn");
    // The window object still exists in m_window, so it is closing, not destruction, that ends its
    // part as the source.
    EXPECT_EQ(importWarning(nullptr), WarnedBird{});
}

TEST_F(ImportWindow, CheckWindowTicksTheUsualChecks)
{
    // The checks are shared by the whole program, so they are cleared before the test and again
    // after it, or they would leak into other tests.
    exchange::importChecks() = {};
    struct Case { const char* regOption; bool bird; };
    // Only the bird check follows RegOption: Only ticks it and All leaves it off. The other checks
    // are expected alike in both rounds.
    for (const Case c : {Case{"Only", true}, Case{"All", false}}) {
        SCOPED_TRACE(c.regOption);
        store::Table fix(folder(), "FixList");
        fix.open();
        fix.edit();
        fix.setString("RegOption", c.regOption);
        fix.post();
        fix.close();
        // Made after the option is stored, so that it finds the new value.
        TCheckValueWindow w;
        testsupport::ModalScript modals;
        modals.then([](QDialog& d) { click(d, "BitBtn1"); });
        ui::showModal(w);
        const auto& checks = exchange::importChecks();
        EXPECT_TRUE(checks.member);
        EXPECT_TRUE(checks.distance);
        EXPECT_EQ(checks.bird, c.bird);
        EXPECT_TRUE(checks.variation);
        EXPECT_FALSE(checks.dark);
        EXPECT_FALSE(control<QCheckBox>(w, "CheckBox5")->isChecked());
    }
    exchange::importChecks() = {};
}

}

TEST_F(ImportWindow, ARaceFileMergedThroughTheDialogsThenDatedAndRemovedAgain)
{
    exchange::importChecks() = {};
    // Only the member check is on, so the unknown members are the only thing the import can ask
    // about.
    exchange::importChecks().member = true;
    addRace("Kimberley", "");
    addRow("Clubs", {{"OrgName", "Kestrels"}});
    // Each member's bird flew at 100 + the member number.
    const auto giveClubFile = [this](const char* file, std::vector<const char*> memNos) {
        store::Table(other(), file).createTable(catalogue::raceFileDef(file, race::Level::Club));
        // The texts are joined, not added: member 2 gets ring number and velocity 102. This equals
        // 100 plus the number only for members of one digit.
        for (const char* memNo : memNos)
            testsupport::addRow(other(), file,
                                {{"MemNo", memNo}, {"MemberName", std::string("Flyer ") + memNo}, {"Letters", "ZA"},
                                 {"Year", "2025"}, {"RingNo", std::string("10") + memNo},
                                 {"Velocity", std::string("10") + memNo}, {"ClubName", "Kestrels"},
                                 {"OrgName", "Kestrels"}});
    };
    giveClubFile("Club1", {"1", "2"});
    giveClubFile("Club2", {"3"});
    auto& w = shown();
    // The race as the grid shows it: position and member of each row.
    const auto shownRows = [&w] {
        std::vector<std::pair<QString, QString>> rows;
        for (int r = 0; r < w.RaceDBGrid->rowsShown(); ++r)
            rows.emplace_back(w.RaceDBGrid->cellText(r, 0), w.RaceDBGrid->cellText(r, 1));
        return rows;
    };
    using Shown = std::vector<std::pair<QString, QString>>;
    // Removing needs a chosen race just as importing does, and gives the same message.
    click(w, "BitBtn3");
    EXPECT_EQ(messages.texts(), Names{exchange::noRaceChosenText});
    messages.clear();

    pickRace("Kimberley");
    pickFile(other(), "Club1.db");
    testsupport::ModalScript modals;
    // Both members of Club1 are unknown, yet a single dialog is scripted: its answer for all must
    // cover the second one.
    modals.then([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "MemWindow");
        click(d, "BitBtn2");   // "Add ALL Members to Register"
    });
    importPicked();
    EXPECT_EQ(modals.dialogsShown(), 1);
    EXPECT_TRUE(messages.none());
    // The column is in stored order, member 1 then member 2. Velocity 102 beats 101, so member 2
    // is first; the grid lists the same rows by position.
    EXPECT_EQ(column("Kimberley", "Position"), (Names{"2", "1"}));
    EXPECT_EQ(column("MembersList1", "MemberName"), (Names{"Flyer 1", "Flyer 2"}));
    EXPECT_EQ(shownRows(), (Shown{{"1", "Flyer 2"}, {"2", "Flyer 1"}}));

    // Neither row had a release date: the panel asks for it.
    EXPECT_TRUE(w.Panel6->isVisible());
    EXPECT_EQ(w.Label48->text(), "12/30/1899");
    // A year of two figures is read in its century; "0026" is a slip for it, refused.
    testsupport::type(w, "Edit6", QStringLiteral("05/02/0026"));
    testsupport::type(w, "Edit7", QStringLiteral("07:15:00"));
    click(w, "BitBtn7");
    EXPECT_EQ(messages.texts(), Names{exchange::badReleaseDateText});
    EXPECT_TRUE(w.Panel6->isVisible());
    // A refused date writes nothing, and the panel stays up for another try.
    EXPECT_EQ(column("Kimberley", "ReleaseDate"), (Names{"", ""}));
    messages.clear();
    // Only the date is typed again; the time in Edit7 has to survive the refusal. 5/2/26 is read
    // as 05/02/2026, without leading zeros.
    testsupport::type(w, "Edit6", QStringLiteral("5/2/26"));
    click(w, "BitBtn7");
    EXPECT_TRUE(messages.none());
    EXPECT_FALSE(w.Panel6->isVisible());
    // The one date and time goes to both rows that lacked it, and the date to the race's entry in
    // RaceMap1.
    EXPECT_EQ(column("Kimberley", "ReleaseDateTime"), (Names{"05/02/2026 07:15:00", "05/02/2026 07:15:00"}));
    EXPECT_EQ(column("RaceMap1", "RaceDate"), Names{"05/02/2026"});
    EXPECT_EQ(shownRows(), (Shown{{"1", "Flyer 2"}, {"2", "Flyer 1"}}));

    // The fastest bird comes from another file, and goes again with it.
    pickFile(other(), "Club2.db");
    // Flyer 3 is not registered either, but the answer for all given with Club1 still holds while
    // the window stays open, so no dialog is scripted.
    importPicked();
    EXPECT_EQ(shownRows(), (Shown{{"1", "Flyer 3"}, {"2", "Flyer 2"}, {"3", "Flyer 1"}}));
    // Takes out the rows that came from the file now picked. Flyer 3, at 103, had pushed the
    // others down one place, and they move up again.
    click(w, "BitBtn3");
    EXPECT_EQ(shownRows(), (Shown{{"1", "Flyer 2"}, {"2", "Flyer 1"}}));

    pickFile(other(), "Club1.db");
    click(w, "BitBtn3");
    EXPECT_EQ(rowCount("Kimberley"), 0);
    exchange::importChecks() = {};
}

TEST_F(ImportWindow, AnEarlierEditionRaceFileTakesTheNominationBoxes)
{
    exchange::importChecks() = {};
    openAt(race::Level::Division);
    // Set again because the Division level was opened after the fixture had set the own club.
    setOwnClub("Kestrels");
    addRace("Kimberley", "");
    // A bird row and a clock row for the same member. They must end up as one race row, with the
    // clock time on the bird.
    giveDbf("CLUBF.DBF", earlierRaceFields(), {birdRow("1", "101", "1500", "1"), clockRow("1", "2", "2")});
    auto& w = shown();
    pickRace("Kimberley");
    click(w, "BitBtn2");
    pickFile(other(), "CLUBF.dbf");
    EXPECT_TRUE(w.Panel3->isVisible());
    testsupport::type(w, "Edit1", QStringLiteral("A"));
    testsupport::type(w, "Edit3", QStringLiteral("B"));
    importPicked();
    EXPECT_TRUE(messages.none());
    // The letters typed into Edit1 and Edit3 reach the row's nominations, A from the first box and
    // B from the other.
    EXPECT_EQ(column("Kimberley", "DivNom"), Names{"A#1B#1"});
    EXPECT_EQ(column("Kimberley", "BirdClockDateTime"), Names{"05/02/2026 12:05:09"});
    EXPECT_EQ(column("Kimberley", "Position"), Names{"1"});
}
