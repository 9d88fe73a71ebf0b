// The clock data window driven by its controls' names: logos and the programs
// they start, Benzing's download, the allocation and its refusals, the run,
// the TauRIS panel, the clock rows' buttons, the export copy and the member print.
#include "clock_folder.h"
#include "club_users.h"
#include "clock_lines_builder.h"
#include "file_bytes.h"
#include "laptop_screens.h"
#include "private_home.h"
#include "recording_launcher.h"
#include "stand_in_opener.h"
#include "window_test.h"

#include "clocks/TTipesTLoadWindow.h"
#include "clocks/clock_export.h"
#include "report/previewer.h"
#include "store/table.h"
#include "ui/data_grid.h"
#include "ui/file_lists.h"
#include "ui/flag_label.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <chrono>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace clocktest;
using platform::ShowMode;
using testing::ElementsAre;
using testsupport::click;
using testsupport::control;

// Drives the real window over a folder with two members and three races. Tests press controls by
// object name and then read labels, grids, tables and the messages and program starts that were
// recorded. The window is created after the rows, so they are there when it is first shown.
class ClockWindow : public ClockFolder {
protected:
    // The base set-up comes first because the members and races are written into its folder.
    // "Settled" is already flown and serves as the race that must not be offered.
    void SetUp() override
    {
        ClockFolder::SetUp();
        addMember("17", "Jan Smit", "B", "Falcons");
        addMember("21", "Piet Pompies", "C", "Kestrels");
        addRow("RaceMap1", {{"RaceName", "Kimberley"}, {"RaceType", "Normal Program Races"}, {"Flown", "N"}});
        addRow("RaceMap1", {{"RaceName", "Settled"}, {"RaceType", "Normal Program Races"}, {"Flown", "Y"}});
        addRow("RaceMap1", {{"RaceName", "Beaufort"}, {"RaceType", "Normal Program Races"}, {"Flown", "N"}});
        m_window = std::make_unique<TTipesTLoadWindow>();
        m_window->show();
    }
    // The window goes before the folder it works in is taken down.
    void TearDown() override
    {
        m_window.reset();
        ClockFolder::TearDown();
    }

    TTipesTLoadWindow& w() { return *m_window; }
    // Reads the label's text whether or not the label can be seen. Several tests use it for labels
    // that hold the window's state, such as the chosen clock in Label37.
    QString flag(const char* name) { return control<QLabel>(w(), name)->text(); }
    // Asks whether the panel would show if the window did, so the answer does not depend on the
    // window itself being on screen. A hidden parent between the two still makes it false.
    bool shown(const char* panel) { return control(w(), panel)->isVisibleTo(&w()); }
    QListWidget& list(const char* name) { return *control<QListWidget>(w(), name); }
    ui::DataGrid& grid(const char* name) { return *control<ui::DataGrid>(w(), name); }

    // Setting the current item does not emit itemClicked, so the signal is sent by hand as well.
    // The match is exact, since "1" would otherwise also find "10" and "100". A failed check
    // leaves just this helper, not the calling test.
    void pickRaceNumber(const QString& number)
    {
        auto found = list("ListBox2").findItems(number, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list("ListBox2").setCurrentItem(found[0]);
        emit list("ListBox2").itemClicked(found[0]);
    }
    // Emits the grid's signal directly with a cell of column 0. No mouse event is involved, so the
    // row need not be scrolled into view.
    void clickRow(const char* gridName, int row)
    {
        ui::DataGrid& g = grid(gridName);
        emit g.clicked(g.model()->index(row, 0));
    }
    QStringList gridColumn(const char* gridName, int column = 0)
    {
        QStringList texts;
        for (int r = 0; r < grid(gridName).rowsShown(); ++r)
            texts << grid(gridName).cellText(r, column);
        return texts;
    }
    // Race number, race and member of the clock for one allocation row.
    void allocateByHand(const QString& raceNo, int raceRow, int memberRow)
    {
        // The number has to come first: race and member clicks without one are refused with "First
        // select the Race No". Rows count from 0 in the order the grids show them, so race row 0
        // is Beaufort and row 1 is Kimberley.
        pickRaceNumber(raceNo);
        clickRow("DBGrid5", raceRow);
        clickRow("DBGrid3", memberRow);
    }
    std::string mapped(const std::string& windowsPath) { return place(windowsPath); }

    testsupport::RecordingLauncher launcher;
    std::unique_ptr<TTipesTLoadWindow> m_window;
};

TEST_F(ClockWindow, LogosChooseTheClockAndItsNumbers)
{
    struct Case {
        const char* image;
        const char* code;
        const char* name;
        const char* firstNumber;
        const char* lastNumber;
        bool readButton;
    };
    const Case cases[] = {
        {"Image1", "Benzing", "atis Benzing", "1", "100", true},
        {"Image2", "Tipes2", "Tipes 2.01", "1", "100", false},
        {"Image3", "Tipes1", "Tipes 1.02", "1", "100", false},
        {"Image4", "TipesW", "Tipes for Windows", "1", "100", false},
        {"Image5", "Bricon", "Bricon", "1", "100", false},
        {"Image6", "Bricon New", "Bricon New", "RACE", "RAC9", false},
        {"Image7", "Unikon", "Unikon", "1", "100", false},
        {"Image8", "Unikon D", "Unikon D", "1", "100", false},
        {"Image9", "Tauris SA", "Tauris SA", "1", "100", false},
        {"Image10", "Tauris Can", "Tauris Can", "1", "100", false},
    };
    // One window goes through all the logos in turn, so each case also shows that the choice
    // before it has been replaced, including the number list and the state of BitBtn7.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        messages.clear();
        click(w(), c.image);
        EXPECT_EQ(flag("Label37"), c.code);
        EXPECT_EQ(control<QLabel>(w(), "Label33")->text(), c.name);
        EXPECT_TRUE(shown("Panel9"));
        EXPECT_EQ(list("ListBox2").item(0)->text(), c.firstNumber);
        EXPECT_EQ(list("ListBox2").item(list("ListBox2").count() - 1)->text(), c.lastNumber);
        EXPECT_EQ(control<QPushButton>(w(), "BitBtn7")->isEnabled(), c.readButton);
    }
    // The last logo left BitBtn7 disabled. Dropping the choice hides the panel, empties the code
    // and enables the button again.
    click(w(), "BitBtn8");
    EXPECT_FALSE(shown("Panel9"));
    EXPECT_EQ(flag("Label37"), "");
    EXPECT_TRUE(control<QPushButton>(w(), "BitBtn7")->isEnabled());
}

TEST_F(ClockWindow, LogosOpenTheMakersProgramsAtTheirMappedPaths)
{
    // Makes the Unikon folder without a program in it, so Image7 gets as far as trying to start
    // one. The folder for Image8 is not made, and that logo answers with its install message and
    // starts nothing.
    fs::create_directories(mapped("c:\\Program Files\\Unikon for Windows\\"));
    // "show" is compared for each recorded start, so it has no effect in the cases where "items"
    // is empty.
    struct Case {
        const char* image;
        std::vector<std::string> items;
        ShowMode show;
        std::vector<std::string> texts;
    };
    const std::string tbn = mapped("c:\\Tipes\\TBNdos.exe");
    const std::string unikon = mapped("c:\\Program Files\\Unikon for Windows\\Unikon.exe");
    const Case cases[] = {
        {"Image1", {}, ShowMode::Normal, {}},
        {"Image2", {tbn}, ShowMode::Maximised, {"Cannot find " + tbn}},
        {"Image3", {mapped("c:\\Tipes\\Tipesdos.exe")}, ShowMode::Maximised,
         {"Cannot find " + mapped("c:\\Tipes\\Tipesdos.exe")}},
        {"Image4", {mapped("c:\\Program files\\TipesCom\\TipesCom.exe")}, ShowMode::Maximised,
         {"Cannot find " + mapped("c:\\Program files\\TipesCom\\TipesCom.exe")}},
        {"Image5", {}, ShowMode::Normal, {"First Install Bricon Club Sotware - Upload95"}},
        {"Image6", {}, ShowMode::Normal,
         {"It is assumed that the XML files are already created and is laying in C:\\Bricon. These files must only "
          "be for the races to be imported. NO OLD FILES"}},
        {"Image7", {unikon}, ShowMode::Normal, {"Cannot find " + unikon}},
        {"Image8", {}, ShowMode::Normal, {"First Install Unikon Club Software - Unikon DOS Program"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        messages.clear();
        launcher.calls.clear();
        click(w(), c.image);
        std::vector<std::string> items;
        for (const auto& call : launcher.calls) {
            items.push_back(call.item);
            EXPECT_EQ(call.show, c.show);
            EXPECT_TRUE(call.arguments.empty());
        }
        // Compares the whole list, so an extra start fails the case just as a missing one does. A
        // program that cannot be found is still recorded as a call, with the message beside it.
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(messages.texts(), c.texts);
        // The desktop's answer is awaited under the hourglass.
        EXPECT_EQ(launcher.withoutHourglass, 0);
    }
    // An installed program opens without a message.
    put("c:\\Tipes\\TBNdos.exe", "program");
    // With the file in place the same logo gives no message. The second click then shows that a
    // program which exists but fails to start is told apart from one that is missing: "Cannot
    // start" instead of "Cannot find".
    messages.clear();
    click(w(), "Image2");
    EXPECT_TRUE(messages.none());
    // One that is there but will not start says so.
    launcher.unstartable.insert(tbn);
    click(w(), "Image2");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Cannot start " + tbn});
}

TEST_F(ClockWindow, AMakersDocumentIsStartedOnlyWhenTheDesktopTakesIt)
{
    using Answer = testsupport::StandInOpener::Answer;
    // Not executable, so the desktop's opener picks the program for it.
    put("c:\\Tipes\\TBNdos.exe", "not a program of this machine");
    const std::string tbn = mapped("c:\\Tipes\\TBNdos.exe");
    struct Case { const char* what; Answer answer; std::vector<std::string> texts; };
    const Case cases[] = {
        {"no program for it", Answer::NoProgram, {"Cannot start " + tbn}},
        {"its program failed", Answer::ActionFailed, {"Cannot start " + tbn}},
        {"its program runs", Answer::KeepsRunning, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        // Made anew in each pass, so every case has its own answer and its own record of what was
        // handed over. A program that keeps running counts as started and gives no message.
        testsupport::StandInOpener opener(c.answer);
        click(w(), "Image2");
        EXPECT_EQ(opener.takeHanded(), tbn);
        EXPECT_EQ(messages.texts(), c.texts);
    }
}

// A script at the Tipes program's path that another member of the group laid
// (or that lies in a folder the group may write) is not run: the logo names it
// and why. The member's own program in a folder of their own runs.
TEST_F(ClockWindow, OnlyAProgramNobodyElseCouldHavePutThereIsStarted)
{
    testsupport::StandInOpener desktop(testsupport::StandInOpener::Answer::NoProgram);
    const fs::path tbn = mapped("c:\\Tipes\\TBNdos.exe");
    const fs::path tipes = tbn.parent_path();
    const fs::path marker = fs::path(base()) / "ran";
    // The script writes into a marker file outside the program's folder, so the marker's existence
    // shows whether the script really ran, apart from what the window says.
    const std::string script = "#!/bin/sh\nid > '" + marker.string() + "'\n";
    // Returns an empty text on success and the reason otherwise, so the same step can be run
    // directly or through asMember, which hands back its output.
    const auto lay = [&] {
        testsupport::writeBytes(tbn, script);
        return ::chmod(tbn.c_str(), 0755) == 0 ? std::string() : std::string("cannot make it a program");
    };
    fs::create_directories(tipes);
    // Root can act as another member, so the script is really laid by the colleague. Any other
    // user cannot, and covers the second case instead: the file is their own, but mode 02775 lets
    // the group write to its folder.
    if (::geteuid() == 0) {
        ASSERT_EQ(testsupport::shareWithTheClub(tipes), "");
        const auto laid = testsupport::asMember(testsupport::kColleague, lay);
        ASSERT_TRUE(laid.ran && laid.output.empty()) << laid.output;
    } else {
        ASSERT_EQ(::chmod(tipes.c_str(), 02775), 0);
        ASSERT_EQ(lay(), "");
    }
    click(w(), "Image2");
    ASSERT_EQ(messages.texts().size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test. The reason
    // after the colon differs between the two set-ups above and is left open.
    EXPECT_EQ(messages.texts()[0].rfind("The program " + tbn.string() + " was not started: ", 0), 0u)
        << messages.texts()[0];
    // A started script runs on its own, so looking at once could miss one that was about to write
    // its marker.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(fs::exists(marker));

    // The member's own, with every folder on its way theirs alone.
    fs::remove(tbn);
    // The old file was removed first because writing over it would have kept the colleague as its
    // owner. The folder is then taken back, and group write is cleared on it and on each folder
    // above it, stopping short of base().
    ASSERT_EQ(::chown(tipes.c_str(), ::geteuid(), ::getegid()), 0);
    for (fs::path folder = tipes; folder != fs::path(base()); folder = folder.parent_path())
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    ASSERT_EQ(lay(), "");
    messages.clear();
    click(w(), "Image2");
    EXPECT_TRUE(messages.none()) << messages.texts()[0];
    // Waits up to 500 times 20 ms, ten seconds in all, and stops as soon as the marker appears.
    for (int i = 0; i < 500 && !fs::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(fs::exists(marker));
}

TEST_F(ClockWindow, UnikonLogosCleanTheirFolderOnly)
{
    put("c:\\Uni\\race.107", "old race");
    put("c:\\Uni\\notes.txt", "kept");
    // A folder whose name ends in digits like the race files. The cleaning must take files and
    // leave folders, and the race.107 put outside c:\Uni must stay as well.
    fs::create_directories(mapped("c:\\Uni") + "/keep.123");
    put("race.107", "outside the folder");
    // Needed for the second half: with this folder present Image8 starts its program, where it
    // would otherwise ask for the software to be installed.
    fs::create_directories(mapped("c:\\Unikon"));
    click(w(), "Image7");
    EXPECT_FALSE(exists("c:\\Uni\\race.107"));
    EXPECT_TRUE(exists("c:\\Uni\\notes.txt"));
    EXPECT_TRUE(fs::is_directory(mapped("c:\\Uni") + "/keep.123"));
    EXPECT_TRUE(exists("race.107"));

    launcher.calls.clear();
    click(w(), "Image8");
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].item, mapped("c:\\Unikon\\Uni.exe"));
}

// "c:\\Uni" a link another member laid to the member's Documents: the logo names
// the link, and nothing where it leads is removed.
TEST_F(ClockWindow, AUnikonFolderThatIsAnotherMembersLinkIsNotCleaned)
{
    const testsupport::PrivateHome home(fs::path(base()) / "home", {});
    // The name ends in .107, the ending that was removed from c:\Uni in the test above. If the
    // cleaning followed the link, this file would be taken.
    testsupport::writeBytes(home.documents / "scan.107", "the member's own");
    const fs::path uni = mapped("c:\\Uni");
    fs::create_directories(uni.parent_path());
    ASSERT_EQ(testsupport::layOthersLink(home.documents, uni), "");
    // The whole home is compared before and after, so any change in it fails the test, not just
    // the loss of the one file.
    const auto before = home.snapshot();
    click(w(), "Image7");
    ASSERT_FALSE(messages.texts().empty());
    const std::string told = "Nothing was removed from " + uni.string() + ". The link " + uni.string();
    EXPECT_EQ(messages.texts()[0].rfind(told, 0), 0u) << messages.texts()[0];
    EXPECT_EQ(home.snapshot(), before);
}

TEST_F(ClockWindow, TaurisFirstUseAndLater)
{
    // With no TauRIS folder yet, the logo starts Setup.exe from the program's own folder,
    // maximised. Setup.exe is missing too, which accounts for the first of the three messages.
    click(w(), "Image9");
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].item, base() + "/Setup.exe");
    EXPECT_EQ(launcher.calls[0].show, ShowMode::Maximised);
    ASSERT_EQ(messages.texts().size(), 3u);   // the program, the first use, the missing club file
    EXPECT_EQ(messages.texts()[1], "This was a First Time Use. Close and Click on Tauris again to proceed");
    EXPECT_THAT(messages.texts()[2], testing::HasSubstr("club.txt"));

    fs::create_directories(mapped("c:\\Program Files\\TauRIS Club\\Race"));
    for (const char* name : {"club.txt", "club_d.txt", "club_e.txt"})
        put(std::string("c:\\program files\\tauris club\\") + name, name);
    launcher.calls.clear();
    messages.clear();
    // The other TauRIS logo, pressed now that the folder exists: the club files are copied to the
    // base folder and tauris.exe is started in a normal window, with no set-up.
    click(w(), "Image10");
    EXPECT_TRUE(exists("club.txt"));
    EXPECT_TRUE(exists("club_e.txt"));
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].item, mapped("c:\\Program Files\\TauRIS Club\\tauris.exe"));
    EXPECT_EQ(launcher.calls[0].show, ShowMode::Normal);
}

TEST_F(ClockWindow, BenzingDownloadTakesOnlyAPortOneToFive)
{
    click(w(), "Image1");
    messages.clear();
    click(w(), "BitBtn7");
    EXPECT_THAT(messages.texts(), ElementsAre("First enter the Com Port No please"));
    EXPECT_TRUE(launcher.calls.empty());

    // "6" and "0" lie outside the range. "01" and " 1" would both read as 1 if turned into a
    // number, so they show that the text itself has to be a single digit from 1 to 5.
    for (const char* port : {"6", "01", " 1", "0"}) {
        SCOPED_TRACE(port);
        control<QLineEdit>(w(), "Edit1")->setText(QString::fromLatin1(port));
        click(w(), "BitBtn7");
        EXPECT_TRUE(launcher.calls.empty());
    }
    put("gwbasic comms.bas", "basic");
    put("Topcom.exe", "program");
    messages.clear();
    control<QLineEdit>(w(), "Edit1")->setText(QStringLiteral("3"));
    click(w(), "BitBtn7");
    // Two starts in a fixed order. "gwbasic comms.bas" is one file name containing a space, not a
    // program with an argument. The port goes to Topcom.exe with the quotation marks as part of
    // the argument.
    ASSERT_EQ(launcher.calls.size(), 2u);
    EXPECT_EQ(launcher.calls[0].item, base() + "/gwbasic comms.bas");
    EXPECT_TRUE(launcher.calls[0].arguments.empty());
    EXPECT_EQ(launcher.calls[1].item, base() + "/Topcom.exe");
    EXPECT_THAT(launcher.calls[1].arguments, ElementsAre("\"3\""));
    EXPECT_EQ(launcher.calls[1].show, ShowMode::Normal);
    EXPECT_EQ(launcher.withoutHourglass, 0);
    EXPECT_TRUE(messages.none());
}

TEST_F(ClockWindow, AllocationTiesRaceNumbersToRacesAndTheMember)
{
    // Only races still open are offered.
    EXPECT_EQ(gridColumn("DBGrid5"), (QStringList{"Beaufort", "Kimberley"}));
    click(w(), "Image1");
    // Neither click has a race number to attach to, so each gives its own message and no row is
    // written.
    clickRow("DBGrid5", 0);
    clickRow("DBGrid3", 0);
    EXPECT_THAT(messages.texts(), ElementsAre("First select the Race No", "First select the Race No"));
    EXPECT_EQ(rowCount("ElecTemp"), 0);

    messages.clear();
    // Race row 1 and member row 0 give Kimberley and member 17. The club comes along from the
    // member, and Shipped starts at 0.
    allocateByHand("5", 1, 0);
    EXPECT_EQ(flag("Label35"), "RaceNo");
    EXPECT_THAT(column("ElecTemp", "RaceNo"), ElementsAre("5"));
    EXPECT_THAT(column("ElecTemp", "RaceName"), ElementsAre("Kimberley"));
    EXPECT_THAT(column("ElecTemp", "MemNo"), ElementsAre("17"));
    EXPECT_THAT(column("ElecTemp", "OrgName"), ElementsAre("Falcons"));
    EXPECT_THAT(column("ElecTemp", "Shipped"), ElementsAre("0"));
    EXPECT_EQ(gridColumn("DBGrid2", 1), (QStringList{"Kimberley"}));

    allocateByHand("7", 0, 1);
    // The same number again: refused, and the member goes to the row that has it.
    pickRaceNumber("5");
    EXPECT_THAT(messages.texts(), ElementsAre("Race No 5 is already allocated"));
    // The refused number 5 made its existing row the current one. The member click therefore
    // changes that row from 17 to 21 and leaves the row for number 7 as it was, which had 21
    // already.
    clickRow("DBGrid3", 1);
    EXPECT_THAT(column("ElecTemp", "RaceNo"), ElementsAre("5", "7"));
    EXPECT_THAT(column("ElecTemp", "MemNo"), ElementsAre("21", "21"));
    EXPECT_TRUE(messages.texts().size() == 1);

    // Benzing keeps the allocation; "Clear" empties it and the race-number flag.
    click(w(), "Image1");
    EXPECT_EQ(rowCount("ElecTemp"), 2);
    click(w(), "BitBtn9");
    EXPECT_EQ(rowCount("ElecTemp"), 0);
    EXPECT_EQ(flag("Label35"), "");
    messages.clear();
    // The race-number flag was cleared along with the rows, so a race click is refused again just
    // as at the start.
    clickRow("DBGrid5", 0);
    EXPECT_THAT(messages.texts(), ElementsAre("First select the Race No"));
    EXPECT_EQ(rowCount("ElecTemp"), 0);
}

TEST_F(ClockWindow, AnyClockButBenzingStartsAFreshAllocation)
{
    // A leftover row in Skoon, to show that changing to another clock empties this table along
    // with the allocation. The flag goes too, so a race number has to be picked afresh.
    addRow("Skoon", {{"Teks", "scratch"}});
    click(w(), "Image1");
    allocateByHand("5", 1, 0);
    click(w(), "Image4");
    EXPECT_EQ(rowCount("ElecTemp"), 0);
    EXPECT_EQ(rowCount("Skoon"), 0);
    EXPECT_EQ(flag("Label35"), "");
}

TEST_F(ClockWindow, InterpretingFillsTheClockGrid)
{
    click(w(), "Image4");
    messages.clear();
    click(w(), "BitBtn4");
    EXPECT_THAT(messages.texts(), ElementsAre("First do the Race No Allocation please"));

    allocateByHand("1", 1, 0);
    // The second line has an "x" in its clock time. It is reported with its line number, while the
    // bird on the first line is still taken: a bad line does not cost the good ones. The time
    // 083015 appears in the grid as 08:30:15.
    put("c:\\Tipes\\W1.txt", joined({tipesWindowsA("ZA05", "12345", "w", "06", "03", "083015"),
                                     tipesWindowsA("ZA05", "12346", "w", "06", "03", "08x015")}));
    messages.clear();
    click(w(), "BitBtn4");
    ASSERT_EQ(messages.texts().size(), 2u);
    EXPECT_EQ(messages.texts()[0], "Tipes Clock Data Interpeted");
    EXPECT_THAT(messages.texts()[1], testing::HasSubstr("c:\\Tipes\\W1.txt line 2: the clock time cannot be read"));
    EXPECT_EQ(gridColumn("DBGrid1", 2), (QStringList{"12345"}));
    EXPECT_EQ(gridColumn("DBGrid1", 4), (QStringList{"08:30:15"}));
    EXPECT_EQ(gridColumn("DBGrid1", 6), (QStringList{"Kimberley"}));
}

// A Benzing download whose birds cannot be given a race: every line with a clock
// time is named in the end box, the download stays as it was, and the clock table
// takes nothing of it.
TEST_F(ClockWindow, ABenzingDownloadWithoutARaceIsNamedAndKept)
{
    const std::string bird = benzing("SA", "05", "", "1000003", "C", "260614", "083015");
    const std::string second = benzing("SA", "05", "", "1000004", "H", "260614", "090000");
    // Builds little-endian UTF-16 by hand: the byte order mark FF FE, then each character followed
    // by a zero byte. This holds for plain ASCII text, which is what the test lines contain.
    const auto utf16 = [](const std::string& text) {
        std::string bytes = "\xFF\xFE";
        for (const char c : text)
            bytes += std::string{c, '\0'};
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
        int firstBird;   // the line of the first bird; the second follows it
        const char* why;
    };
    const char* const noRace = "a clock time with no FLIGHT NUMBER line before it";
    const Case cases[] = {
        {"no race line", joined({"header", bird, second}), 2, noRace},
        {"a lower-case race line", joined({"header", "flight number   3", bird, second}), 3, noRace},
        {"the race line a column on", joined({"header", " " + flightNumber("3"), bird, second}), 3, noRace},
        {"saved as UTF-16", utf16(joined({"header", flightNumber("3"), bird, second})), 3,
         "the file is saved as UTF-16 text: save it again as plain (ANSI) text"},
    };
    click(w(), "Image1");
    // Number 3 is allocated before the loop, so the race itself is known. What fails in these
    // cases is finding the race line in the file.
    allocateByHand("3", 1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put("RaceData.Txt", c.bytes);
        messages.clear();
        click(w(), "BitBtn4");
        ASSERT_EQ(messages.texts().size(), 2u);
        EXPECT_EQ(messages.texts()[0], "Benzing Clock Data Interpeted");
        const std::string box = messages.texts()[1];
        // Both birds must be named with their own line numbers, counted from 1, so a report that
        // stopped at the first would fail.
        for (const int line : {c.firstBird, c.firstBird + 1})
            EXPECT_THAT(box, testing::HasSubstr("RaceData.Txt line " + std::to_string(line) + ": " + c.why));
        EXPECT_THAT(box, testing::HasSubstr("RaceData.Txt was not deleted, since not every bird in it was taken"));
        // The file is compared byte for byte, so neither a deletion nor a rewrite in another
        // encoding goes unnoticed.
        EXPECT_EQ(testsupport::readBytes(mapped("RaceData.Txt")), c.bytes);
        EXPECT_EQ(rowCount("ElectronicClocks3"), 0);
    }
}

// Lines cut before their clock time are named, not taken for birds left unclocked;
// the whole line after each is taken.
TEST_F(ClockWindow, ALineCutBeforeItsTimeIsNamed)
{
    struct Case {
        const char* what;
        const char* image;
        const char* place;   // where the file is put
        const char* shown;   // as the end box names it
        std::string bytes;
        int cutLine;
    };
    const Case cases[] = {
        {"Benzing", "Image1", "RaceData.Txt", "RaceData.Txt",
         joined({"header", flightNumber("3"), "SA  05    1000003C260614",
                 benzing("SA", "05", "", "1000004", "H", "260614", "090000")}),
         3},
        {"Unikon", "Image7", "c:\\Uni\\race.103", "c:\\UNI\\race.103",
         joined({"ZA051234567C", unikon("ZA", "05", "1234568", "H", "090000", "06", "14")}), 1},
        {"Unikon D", "Image8", "c:\\Unikon\\club.001", "c:\\UNIKON\\club.001",
         joined({at({{1, "U1"}, {3, "ZA"}, {5, "05"}, {7, "1234567"}, {17, "C"}}), "U300", "U300",
                 unikonDos("ZA", "05", "1234569", "H", "090000", "14", "06")}),
         1},
    };
    // The clock table is not emptied between the cases, so its count grows by one with each: the
    // whole line is taken and the cut one is not.
    int taken = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        click(w(), c.image);
        // Allocated again in each pass, because choosing a clock other than Benzing empties the
        // allocation.
        allocateByHand("3", 1, 0);
        put(c.place, c.bytes);
        messages.clear();
        click(w(), "BitBtn4");
        ASSERT_FALSE(messages.texts().empty());
        EXPECT_THAT(messages.texts().back(),
                    testing::HasSubstr(std::string(c.shown) + " line " + std::to_string(c.cutLine) + ": the line ends before its clock time"));
        EXPECT_TRUE(exists(c.place));
        EXPECT_EQ(rowCount("ElectronicClocks3"), ++taken);
    }
}

TEST_F(ClockWindow, TaurisFilesComeThroughThePanel)
{
    click(w(), "Image9");
    allocateByHand("7", 1, 0);
    // One file in the club folder and one on drive a:. BitBtn4 merely opens the panel and reads
    // nothing. BitBtn22 then takes one bird and leaves the panel open, and Label46 takes the other
    // and closes it.
    put("c:\\program files\\tauris club\\race.d01", joined({taurisSA("ZA 05-123456", "C", "07", "14", "06", "083015")}));
    put("a:\\race.d02", joined({taurisSA("ZA 05-123457", "C", "07", "14", "06", "083015")}));
    messages.clear();
    click(w(), "BitBtn4");
    EXPECT_TRUE(shown("Panel1"));
    EXPECT_EQ(rowCount("ElectronicClocks3"), 0);
    click(w(), "BitBtn22");
    EXPECT_TRUE(shown("Panel1"));
    EXPECT_EQ(rowCount("ElectronicClocks3"), 1);
    click(w(), "Label46");
    EXPECT_FALSE(shown("Panel1"));
    EXPECT_EQ(gridColumn("DBGrid1", 2), (QStringList{"123456", "123457"}));
    EXPECT_TRUE(messages.none());
}

// The export and TauRIS panels lie over the clock rows: while one is up, Tab stops
// at nothing under it, and the middle of each control of the rows it covers is the
// panel's, where a click lands. The TauRIS panel, narrow, leaves the grid's middle
// in sight.
TEST_F(ClockWindow, TheExportAndTaurisPanelsKeepWhatTheyCoverOutOfReach)
{
    // A fixed screen size, since which controls a panel covers depends on how the window is laid
    // out.
    testsupport::placeOn(w(), testsupport::screen(testsupport::TestScreen::Monitor1920));
    struct Case {
        const char* panel;
        // Each panel is reached by its own series of clicks, so the case carries them as a
        // function. The clicks go through mouse events where the panel or its way there is being
        // tried.
        std::function<void()> bringUp;
        QStringList covered;   // the rows' controls whose middle the panel covers
        const char* close;     // the panel's "Close", if it has one
    };
    const Case cases[] = {
        {"Panel5", [&] { QTest::mouseClick(control(w(), "TransferBitBtn"), Qt::LeftButton); }, {"DBGrid1"}, "BitBtn18"},
        {"Panel1",
         [&] {
             click(w(), "Image9");
             QTest::mouseClick(control(w(), "BitBtn14"), Qt::LeftButton);   // the instructions read
             allocateByHand("7", 1, 0);
             QTest::mouseClick(control(w(), "BitBtn4"), Qt::LeftButton);
         },
         {},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        c.bringUp();
        const QWidget* panel = control(w(), c.panel);
        ASSERT_TRUE(panel->isVisible());
        EXPECT_THAT(testsupport::coveredTabStops(w()), testing::IsEmpty());
        // The panel's rectangle in window coordinates, the same system as the middles mapped
        // below, so the two can be compared although the widgets have different parents.
        const QRect over(panel->mapTo(&w(), QPoint(0, 0)), panel->size());
        QStringList covered;
        for (const QWidget* rowsControl : control(w(), "Panel6")->findChildren<QWidget*>()) {
            // Looks at buttons and scrolling views, the latter including the grid. Unnamed ones
            // are passed over a few lines down, which leaves out the inner parts that Qt makes for
            // itself.
            if (!qobject_cast<const QAbstractButton*>(rowsControl) && !qobject_cast<const QAbstractScrollArea*>(rowsControl))
                continue;
            const QPoint middle = rowsControl->mapTo(&w(), rowsControl->rect().center());
            if (rowsControl->objectName().isEmpty() || !over.contains(middle))
                continue;
            covered << rowsControl->objectName();
            // childAt returns the visible widget on top at that point. It must be the panel or
            // something inside it; getting the covered control back would mean that a click still
            // reaches it.
            const QWidget* at = w().childAt(middle);
            EXPECT_TRUE(at && (at == panel || panel->isAncestorOf(at))) << rowsControl->objectName().toStdString();
        }
        // Compared exactly, so the loop cannot pass by having found nothing to check: Panel5 must
        // cover the middle of DBGrid1, and Panel1 the middle of no control.
        EXPECT_EQ(covered, c.covered);
        if (c.close)
            QTest::mouseClick(control(w(), c.close), Qt::LeftButton);
    }
}

TEST_F(ClockWindow, CheckRaceNumbersListsWhatTheFilesCarry)
{
    click(w(), "Image3");
    messages.clear();
    click(w(), "BitBtn16");
    EXPECT_THAT(messages.texts(), ElementsAre("First Enter Selected Breeder No from Tipes program"));

    std::vector<std::string> lines = tipesHeader();
    // Seven lines give four entries. "05" is listed twice as "5", so repeats are kept and the
    // leading zero is dropped. The line added after the loop, with time 003015 and race "09", does
    // not appear in the list.
    for (const char* race : {"05", "05", "12", "00", "0 ", "  "})
        lines.push_back(tipes1("ZA 05-123456", "c", "083015", "12", race));
    lines.push_back(tipes1("ZA 05-123456", "c", "003015", "12", "09"));
    put("c:\\Tipes\\RACE.123", joined(lines));
    control<QLineEdit>(w(), "Edit2")->setText(QStringLiteral("123"));
    click(w(), "BitBtn16");
    QStringList found;
    for (int i = 0; i < list("ListBox3").count(); ++i)
        found << list("ListBox3").item(i)->text();
    // A lone 0 is listed as the empty number the interpretation reports; a blank field is no number.
    EXPECT_EQ(found, (QStringList{"5", "5", "12", ""}));

    // The list still holds the numbers found for the clock before. When the Bricon file is missing
    // they have to go, or they would pass for Bricon's.
    click(w(), "Image5");
    messages.clear();
    click(w(), "BitBtn16");
    EXPECT_THAT(messages.texts(), ElementsAre("Bricon.txt file was not found in C:\\Bricon"));
    EXPECT_EQ(list("ListBox3").count(), 0);
}

TEST_F(ClockWindow, ClockRowsAreDeletedOneOrAllAfterAQuestion)
{
    for (const char* ring : {"1", "2", "3"})
        addRow("ElectronicClocks3", {{"MemNo", "17"}, {"Letters", "ZA"}, {"Year", "05"}, {"RingNo", ring}});
    // The rows were added behind the window's back, after it was first shown. Showing it again
    // makes the grid read the table anew.
    w().hide();
    w().show();
    // Grid rows count from 0, so this is ring 2, and it goes without a question.
    clickRow("DBGrid1", 1);
    click(w(), "BitBtn11");
    EXPECT_THAT(column("ElectronicClocks3", "RingNo"), ElementsAre("1", "3"));
    EXPECT_EQ(grid("DBGrid1").rowsShown(), 2);
    EXPECT_TRUE(messages.none());
    // Clearing all asks first: No keeps every bird.
    messages.answer({false, true});
    click(w(), "BitBtn3");
    EXPECT_EQ(rowCount("ElectronicClocks3"), 2);
    click(w(), "BitBtn3");
    EXPECT_EQ(rowCount("ElectronicClocks3"), 0);
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].kind, testsupport::ScriptedMessages::Kind::Question);
}

TEST_F(ClockWindow, ExportCopiesTheClockTableFile)
{
    addRow("ElectronicClocks3", {{"MemNo", "17"}, {"Letters", "ZA"}, {"Year", "05"}, {"RingNo", "1"}});
    const std::string target = mapped("a:\\") + "/clocks";
    fs::create_directories(target);
    // Text under the table's own file name, which the export has to replace. Opening the copy as a
    // table and counting its row further down shows that this happened.
    put(std::string("a:\\clocks\\ElectronicClocks3.db"), "an older copy");
    click(w(), "TransferBitBtn");
    EXPECT_TRUE(shown("Panel5"));
    control<ui::FolderList>(w(), "DirectoryListBox2")->setFolder(QString::fromStdString(target));
    click(w(), "BitBtn15");
    EXPECT_THAT(messages.texts(), ElementsAre("Electronic File Copied"));
    EXPECT_FALSE(shown("Panel5"));
    EXPECT_EQ(grid("DBGrid1").rowsShown(), 0);   // until the table is opened again

    store::Table copy(target, "ElectronicClocks3");
    copy.open();
    EXPECT_EQ(copy.recordCount(), 1);
    copy.close();

    messages.answer({true});
    click(w(), "BitBtn3");   // opens the table again, and empties it
    EXPECT_EQ(rowCount("ElectronicClocks3"), 0);
}

TEST_F(ClockWindow, ExportIntoTheOrganisationsOwnFolderSaysTheTwoAreOneFile)
{
    addRow("ElectronicClocks3", {{"MemNo", "17"}, {"Letters", "ZA"}, {"Year", "05"}, {"RingNo", "1"}});
    click(w(), "TransferBitBtn");
    // The target is the folder the clock table already lies in. The export must refuse and leave
    // the panel open for another choice, and the row must still be there, since copying a file
    // onto itself could destroy it.
    control<ui::FolderList>(w(), "DirectoryListBox2")->setFolder(QString::fromStdString(folder()));
    click(w(), "BitBtn15");
    EXPECT_THAT(messages.texts(),
                ElementsAre(clocks::sameClockFileText(folder() + "/" + clocks::clockTableFile)));
    EXPECT_TRUE(shown("Panel5"));
    EXPECT_EQ(rowCount("ElectronicClocks3"), 1);
}

TEST_F(ClockWindow, ExportToAFolderThatIsNotThereSaysSo)
{
    click(w(), "TransferBitBtn");
    // The message has to name the folder, and the panel stays open so that another one can be
    // chosen.
    control<ui::FolderList>(w(), "DirectoryListBox2")->setFolder(QString::fromStdString(base() + "/missing"));
    click(w(), "BitBtn15");
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_THAT(messages.texts()[0], testing::HasSubstr("missing"));
    EXPECT_TRUE(shown("Panel5"));
}

TEST_F(ClockWindow, MemberPrintShowsOneMembersRowsByRaceAndTime)
{
    // The time is a fraction of a day: 0.35 is 8.4 hours and prints as 08:24:00, 0.40 is 09:36:00
    // and 0.50 is 12:00:00.
    const auto clockRow = [this](const char* memNo, const char* ring, const char* race, double time) {
        addRow("ElectronicClocks3", {{"MemNo", memNo}, {"Letters", "ZA"}, {"Year", "05"}, {"RingNo", ring},
                                     {"RaceName", race}, {"MemberName", "Jan Smit"}, {"BirdSex", "C"},
                                     {"BirdClockTime", time}});
    };
    clockRow("17", "3", "Kimberley", 0.40);
    clockRow("17", "1", "Beaufort", 0.50);
    clockRow("21", "2", "Beaufort", 0.30);
    clockRow("17", "4", "Kimberley", 0.35);

    report::RecordingPreviewer previewer;
    // Sends previews to the recorder for as long as this object lives. It is declared after the
    // recorder and so is destroyed before it.
    report::ScopedPreviewer scoped(previewer);
    click(w(), "BitBtn2");   // the member grid stands on the first member, 17
    const auto& printed = previewer.last();
    EXPECT_EQ(printed.title, "Result Detail for Jan Smit  17");
    EXPECT_EQ(printed.texts("QRDBText1"), (QStringList{"Beaufort", "Kimberley", "Kimberley"}));
    // Ordered by race and then by time: Beaufort's ring 1, then Kimberley's ring 4 at 0.35 ahead
    // of ring 3 at 0.40. Ring 2 belongs to member 21 and is left out.
    EXPECT_EQ(printed.texts("QRDBText4"), (QStringList{"1", "4", "3"}));
    EXPECT_EQ(printed.texts("QRDBText5"), (QStringList{"12:00:00", "08:24:00", "09:36:00"}));
    EXPECT_EQ(printed.texts("QRLabel1"), (QStringList{"Race Name"}));
    EXPECT_EQ(printed.texts("QRLabel7"), (QStringList{"Flyer"}));
    EXPECT_EQ(printed.texts("QRLabel9"), (QStringList{"Checked"}));

    addMember("30", "No Clock");
    w().hide();
    w().show();
    clickRow("DBGrid3", 2);
    click(w(), "BitBtn2");
    // Member 30 has a name but no clock rows, and the title comes out without name or number, so
    // both are taken from the rows printed and not from the member grid. The four rows in DBGrid1
    // afterwards show that the selection for the print does not stay on the grid.
    EXPECT_EQ(previewer.last().title, "Result Detail for   ");
    EXPECT_EQ(previewer.last().detailCount(0), 0);
    EXPECT_EQ(grid("DBGrid1").rowsShown(), 4);
}

TEST_F(ClockWindow, ShowingStartsAFreshPass)
{
    click(w(), "Image1");
    allocateByHand("5", 1, 0);
    control<QLineEdit>(w(), "Edit2")->setText(QStringLiteral("123"));
    click(w(), "TransferBitBtn");
    click(w(), "BitBtn5");
    // The same window object is closed and shown again, so the clearing checked below belongs to
    // showing it, not to creating it. The text in Edit2 is not part of that and is kept.
    w().close();
    w().show();
    EXPECT_EQ(flag("Label37"), "");
    EXPECT_EQ(flag("Label35"), "");
    EXPECT_EQ(rowCount("ElecTemp"), 0);
    EXPECT_TRUE(shown("Panel2"));
    EXPECT_TRUE(shown("Panel6"));
    EXPECT_FALSE(shown("Panel9"));
    EXPECT_FALSE(shown("Panel5"));
    EXPECT_FALSE(shown("Panel7"));   // the help not sent back, but out of sight under the clock rows
    EXPECT_EQ(control<QLineEdit>(w(), "Edit2")->text(), "123");
    EXPECT_EQ(list("ListBox2").count(), 100);
}

TEST_F(ClockWindow, InstructionPanelsCloseWithTheirOwnButton)
{
    click(w(), "Image2");
    EXPECT_TRUE(shown("TipesPanel"));
    click(w(), "BitBtn20");
    EXPECT_FALSE(shown("TipesPanel"));
    // This panel is left open when the next logo is pressed, so the TauRIS instructions must
    // appear even with another clock's still up. BitBtn8, which drops the chosen clock, takes the
    // TauRIS instructions away with it.
    click(w(), "Image4");
    EXPECT_TRUE(shown("TipesWindowPanel"));
    click(w(), "Image9");
    EXPECT_TRUE(shown("TaurisPanel"));
    click(w(), "BitBtn8");
    EXPECT_FALSE(shown("TaurisPanel"));
}

}
