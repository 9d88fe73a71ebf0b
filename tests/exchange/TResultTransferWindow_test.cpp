// The results transfer window as the user drives it: the transfer list built by
// clicks, each destination button with its address, the staging done on the press
// only, and the floppy drive.
#include "exchange_fixture.h"
#include "private_home.h"
#include "stand_in_opener.h"
#include "window_test.h"

#include "exchange/TResultTransferWindow.h"
#include "exchange/mail_handoff.h"
#include "ui/data_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using testsupport::click;
using testsupport::control;
using testsupport::type;

class ResultTransferTest : public ExchangeWindowTest<TResultTransferWindow> {
protected:
    void clickRace(const QString& race) { testsupport::clickGridRow(w(), "RaceGrid", race); }
    // The row counts from 0 and must exist, because item() gives null for a row outside the list.
    // The click goes to the viewport, which is the widget that receives the mouse in a Qt item
    // view and whose coordinates visualItemRect uses.
    void clickEntry(int row)
    {
        auto* list = control<QListWidget>(w(), "FileListBox");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    Names list() { return w().transferList(); }
    bool ticked(const char* box) { return control<QCheckBox>(w(), box)->isChecked(); }
    bool focused(const char* name) { return QApplication::focusWidget() == control(w(), name); }
};

TEST_F(ResultTransferTest, TheListTakesClickedRacesAndTickedBoxesAndAClickRemovesOneEntry)
{
    // The race is added before the window is shown, so that the grid has it to click. Its name has
    // a dot, which the window refuses.
    addRace("Del.ta", "", {}, false);
    show();
    EXPECT_EQ(w().windowTitle(), "Transfer of Racing Results");
    clickRace("Alpha");
    clickRace("Alpha");
    // The first click ticks the box and adds MembersList1.db. The second unticks it, and the entry
    // stays in the list.
    click(w(), "MemberCheckBox");
    click(w(), "MemberCheckBox");   // unticking adds nothing
    click(w(), "BirdCheckBox");
    click(w(), "ProgramCheckBox");
    clickRace("Del.ta");
    EXPECT_EQ(messages.texts(), Names{"The race \"Del.ta\" cannot be passed on: The Race Name may not have a - . "
                                      "Fullstop - in it. Please correct"});
    // A race clicked twice is listed twice, entries stand in the order of the clicks, and the
    // refused Del.ta has left nothing behind.
    EXPECT_EQ(list(), (Names{"Alpha.db", "Alpha.db", "MembersList1.db", "BirdRegister.db", "RaceMap1.db"}));

    // Rows close up after a removal. Taking row 1 removes the second Alpha.db, which moves
    // BirdRegister.db from row 3 to row 2, where the next click removes it.
    clickEntry(1);
    clickEntry(2);
    EXPECT_EQ(list(), (Names{"Alpha.db", "MembersList1.db", "RaceMap1.db"}));

    // A new showing starts a new list.
    w().close();
    show();
    EXPECT_EQ(list(), Names{});
}

// Two refusals are covered: a box holding only spaces counts as empty, and a filled box must hold
// a usable address. Both put the focus in the box to be corrected and hand no link on.
TEST_F(ResultTransferTest, ALevelButtonWithoutItsAddressSaysSoAndWaitsInItsBox)
{
    struct Case { const char* button; const char* box; const char* message; };
    const Case cases[] = {
        {"ClubMailButton", "ClubEMailEdit", "Club E-Mail address is not entered!"},
        {"DivMailButton", "DivEMailEdit", "Div/Section E-Mail address is not entered!"},
        {"FedMailButton", "FedEMailEdit", "Fed/Union E-Mail address is not entered!"},
        {"CombMailButton", "CombEMailEdit", "Combine E-Mail address is not entered!"},
    };
    show();
    clickRace("Alpha");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The messages pile up, so they are cleared on each pass to let the comparison be exact.
        messages.clear();
        type(w(), c.box, "   ");
        click(w(), c.button);
        EXPECT_EQ(messages.texts(), Names{c.message});
        EXPECT_TRUE(focused(c.box));
        // A refused press leaves the list alone, so the one click on Alpha before the loop serves
        // all four buttons.
        EXPECT_EQ(list(), Names{"Alpha.db"});
    }
    EXPECT_TRUE(launcher.urls.empty());
    // The address is checked before any file is staged.
    EXPECT_EQ(filesIn(staging()), Names{});

    // This text is not blank, so it gets past the first check and fails the second, whose message
    // quotes both the box's label and the text.
    type(w(), "ClubEMailEdit", "club at example.org");
    messages.clear();
    click(w(), "ClubMailButton");
    EXPECT_EQ(messages.texts(), Names{"The address in \"E - Mail for CLUB\" is not a usable E-Mail address: "
                                      "club at example.org"});
    EXPECT_TRUE(focused("ClubEMailEdit"));
    EXPECT_TRUE(launcher.urls.empty());
}

TEST_F(ResultTransferTest, AMailStagesTheListOnThePressAndHandsTheLinkOn)
{
    // The organisation's name goes into the mail's subject, so it is changed before the window is
    // shown. Its & and # have meanings of their own in a link: left unencoded, the & would split
    // the subject in two and the # would end the query.
    store::Table fix(folder(), "FixList");
    fix.open();
    fix.first();
    fix.edit();
    fix.setString("OrgName", "Hawks & Doves #1");
    fix.post();
    fix.close();
    show();
    const fs::path folder = staging();
    // This leftover shows when the folder is emptied: it must outlive the focus changes and be
    // gone after the press.
    std::ofstream(folder / "earlier.db") << "earlier";
    clickRace("Alpha");
    click(w(), "MemberCheckBox");
    type(w(), "ClubEMailEdit", "  club@example.org ");
    type(w(), "FedEMailEdit", "fed@example.org");

    // Moving the focus over the buttons stages and deletes nothing.
    control(w(), "ClubMailButton")->setFocus();
    control(w(), "FedMailButton")->setFocus();
    control(w(), "StiffyEdit")->setFocus();
    EXPECT_EQ(filesIn(folder.string()), Names{"earlier.db"});

    click(w(), "ClubMailButton");
    EXPECT_TRUE(messages.none());
    EXPECT_EQ(filesIn(folder.string()), (Names{"Alpha.db", "MembersList1.db"}));
    ASSERT_EQ(launcher.urls.size(), 1u);
    EXPECT_EQ(launcher.withoutHourglass, 0);   // the desktop's answer is awaited under it
    // Strict mode rejects a badly encoded link, where Qt's default tolerant mode would try to
    // repair it and hide the mistake.
    const QUrl url(QString::fromStdString(launcher.urls[0]), QUrl::StrictMode);
    // In a mailto link the address is the path. The spaces typed around it are gone.
    EXPECT_EQ(url.path(), "club@example.org");
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    // The two items are the subject and the body. An unencoded & in the name would have made a
    // third.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].second, "Hawks & Doves #1 - Race Results");
    // A mail handed on empties the list and unticks the boxes, unlike the floppy transfer further
    // down.
    EXPECT_EQ(list(), Names{});
    EXPECT_FALSE(ticked("MemberCheckBox"));
    // The Fed address is already stored, though only the Club button has been pressed so far.
    EXPECT_EQ(column("FixList", "FedEMail").front(), "fed@example.org");

    // The next destination starts from an empty folder: the list is empty now.
    click(w(), "FedMailButton");
    EXPECT_EQ(filesIn(folder.string()), Names{});
    // An empty list does not stop a mail: the second link is handed on with nothing staged.
    EXPECT_EQ(launcher.urls.size(), 2u);
}

// Each address holds characters that cannot stand bare in the link: angle brackets, a letter
// outside ASCII, a slash with square brackets, and quotes.
TEST_F(ResultTransferTest, TheLinkCarriesTheAddressTypedEncodedSoThatItDecodesBack)
{
    struct Case { const char* button; const char* box; QString typed; };
    const Case cases[] = {
        {"ClubMailButton", "ClubEMailEdit", "<club@example.org>"},
        {"DivMailButton", "DivEMailEdit", QString::fromUtf8("jos\xC3\xA9@example.org")},
        {"FedMailButton", "FedEMailEdit", "a/b=c@[192.0.2.1]"},
        {"CombMailButton", "CombEMailEdit", "\"o'neil\"@example.org"},
    };
    show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        launcher.urls.clear();
        // The mail of the pass before emptied the list, so the race is clicked again each time.
        clickRace("Alpha");
        type(w(), c.box, " " + c.typed + " ");
        click(w(), c.button);
        EXPECT_TRUE(messages.none());
        ASSERT_EQ(launcher.urls.size(), 1u);
        const std::string link = launcher.urls[0];
        // Only the part before the question mark is examined, because the query after it has an =
        // of its own.
        const std::string address = link.substr(0, link.find('?'));
        EXPECT_EQ(address.find_first_of("<>\"/[]= "), std::string::npos) << link;
        // Bytes outside ASCII must be percent-encoded, so the two bytes C3 A9 have to arrive as
        // %C3%A9. Without the cast a signed char would make C3 negative, and the comparison would
        // pass it.
        for (const char ch : address)
            EXPECT_LT(static_cast<unsigned char>(ch), 0x80) << link;
        const QUrl url(QString::fromStdString(link), QUrl::StrictMode);
        ASSERT_TRUE(url.isValid()) << link;
        // Decoding gives back what was typed, without the space added on either side.
        EXPECT_EQ(url.path(QUrl::FullyDecoded), c.typed);
    }
}

TEST_F(ResultTransferTest, TheNationalButtonsLeaveTheAddressToTheUser)
{
    show();
    const fs::path folder = staging();
    // The CRPU button sends what is already in the staging folder, so a file is laid there by
    // hand.
    std::ofstream(folder / "SumBird.db") << "award";
    clickRace("Bravo");
    click(w(), "CRPUMailButton");
    // Bravo was in the list, yet it is not staged and SumBird.db is not cleared away. The list is
    // emptied all the same.
    EXPECT_EQ(filesIn(folder.string()), Names{"SumBird.db"});   // the award summaries staged these
    ASSERT_EQ(launcher.urls.size(), 1u);
    // With rfind at position 0 this tests how the link begins. The question mark right after
    // mailto: shows that no address was filled in.
    EXPECT_EQ(launcher.urls[0].rfind("mailto:?Subject=Kestrels%20-%20CRPU%20Awards&Body=", 0), 0u);
    EXPECT_EQ(list(), Names{});

    clickRace("Bravo");
    click(w(), "NationalMailButton");
    // This button does stage the list, and SumBird.db is cleared out first.
    EXPECT_EQ(filesIn(folder.string()), Names{"Bravo.db"});
    ASSERT_EQ(launcher.urls.size(), 2u);
    EXPECT_EQ(launcher.urls[1].rfind("mailto:?Subject=Kestrels%20-%20Race%20Results&Body=", 0), 0u);
    EXPECT_TRUE(messages.none());
}

TEST_F(ResultTransferTest, WithoutAMailProgramTheUserIsToldAndTheListStays)
{
    launcher.urlsFail = true;
    show();
    clickRace("Alpha");
    type(w(), "DivEMailEdit", "div@example.org");
    click(w(), "DivMailButton");
    EXPECT_EQ(messages.texts(), Names{exchange::mailNotOpenedText});
    // Staging comes before the hand-over, so a failure there leaves the files in the folder. The
    // list is kept, and the user can press again without picking anew.
    EXPECT_EQ(list(), Names{"Alpha.db"});
    EXPECT_EQ(filesIn(staging()), Names{"Alpha.db"});
}

TEST_F(ResultTransferTest, TheDesktopsAnswerSaysWhetherTheMailProgramOpened)
{
    using Answer = testsupport::StandInOpener::Answer;
    struct Case { const char* what; Answer answer; bool opened; };
    const Case cases[] = {
        {"no program for mail", Answer::NoProgram, false},
        {"the mail program failed", Answer::ActionFailed, false},
        {"the mail program runs", Answer::KeepsRunning, true},
    };
    show();
    type(w(), "DivEMailEdit", "div@example.org");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        testsupport::StandInOpener opener(c.answer);
        // A failed hand-over keeps the list, and a second click would enter Alpha.db twice. The
        // race is therefore clicked in the first pass only, and the later passes send the same
        // entry.
        if (list().empty())
            clickRace("Alpha");
        click(w(), "DivMailButton");
        // The link reaches the opener in all three cases; only the answer that comes back differs.
        EXPECT_EQ(opener.takeHanded().rfind("mailto:div@example.org?Subject=", 0), 0u);
        EXPECT_EQ(filesIn(staging()), Names{"Alpha.db"});
        if (c.opened) {
            EXPECT_TRUE(messages.none());
            EXPECT_EQ(list(), Names{});
        } else {
            EXPECT_EQ(messages.texts(), Names{exchange::mailNotOpenedText});
            EXPECT_EQ(list(), Names{"Alpha.db"});
        }
    }
}

TEST_F(ResultTransferTest, TheFloppyTransferKeepsTheListForAnotherDestination)
{
    // A folder plays the part of drive a, so no real drive is needed.
    const std::string driveA = driveFolder('a');
    show();
    clickRace("Alpha");
    click(w(), "PointCheckBox");
    // The drive box is still empty, so this press is refused and the list stays for the next one.
    click(w(), "StiffyButton");
    EXPECT_EQ(messages.texts(), Names{"You have not entered a Drive!"});
    type(w(), "StiffyEdit", "a");
    messages.clear();
    click(w(), "StiffyButton");
    EXPECT_EQ(messages.texts(), Names{"Selected files transfered"});
    EXPECT_EQ(filesIn(driveA), (Names{"Alpha.db", "DistPoint.db"}));
    EXPECT_EQ(list(), (Names{"Alpha.db", "DistPoint.db"}));
    // The box is unticked although its DistPoint.db is still listed, so the boxes do not mirror
    // the list after a transfer.
    EXPECT_FALSE(ticked("PointCheckBox"));
    EXPECT_EQ(column("FixList", "StiffyDrive").front(), "a");

    type(w(), "ClubEMailEdit", "club@example.org");
    // The list left over from the floppy transfer goes out by mail with nothing clicked again.
    click(w(), "ClubMailButton");
    EXPECT_EQ(filesIn(staging()), (Names{"Alpha.db", "DistPoint.db"}));
}

}

TEST_F(ResultTransferTest, KeysTypedIntoTheRaceListAddNoRaceAndNoEntry)
{
    show();
    auto* races = control<ui::DataGrid>(w(), "RaceGrid");
    // The row count and the programme's rows are taken before typing, so that both the grid and
    // the table can be compared afterwards.
    const int shown = races->rowsShown();
    const auto programme = rows("RaceMap1");
    testsupport::typeIntoList(*races);
    EXPECT_EQ(races->rowsShown(), shown);
    // A new row could be open without having been saved, which the table comparison below would
    // not show.
    EXPECT_FALSE(races->newRowOpen());
    EXPECT_EQ(rows("RaceMap1"), programme);
    EXPECT_EQ(list(), Names{});
    EXPECT_TRUE(messages.none());
}

namespace {

// A link another member of the club laid, at the staging folder or at the race
// file's name, leads no mail out of the club: the user is told which link and
// why, nothing where it leads is deleted or staged, and the home it leads into
// is as it was.
TEST_F(ResultTransferTest, AnotherMembersLinkLeadsNoMailOutOfTheClub)
{
    const fs::path club(folder());
    const testsupport::PrivateHome home(fs::path(base()) / "home", {club / "MembersList1.db", club / "FixList.db"});
    show();
    clickRace("Alpha");
    const fs::path stagingFolder = staging();
    const fs::path raceFile = club / "Alpha.db";
    struct Case {
        const char* what;
        fs::path at, target;
        // Only the beginning is compared, up to the name of the link; the reason that follows is
        // left open.
        std::string told;   // how the message begins
    };
    const Case cases[] = {
        {"the staging folder a link to the member's Documents", stagingFolder, home.documents,
         "Cannot create folder " + stagingFolder.string() + ": The link " + stagingFolder.string()},
        {"the race file a link to the member's private file", raceFile, home.privateFile,
         "Cannot open file " + raceFile.string() + ": The link " + raceFile.string()},
        {"the race file a link to a table of the member's private organisation", raceFile,
         home.organisation / "MembersList1.db", "Cannot open file " + raceFile.string() + ": The link " + raceFile.string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The snapshot is taken afresh on each pass, so a change is pinned to the case that caused
        // it.
        const auto before = home.snapshot();
        const fs::path aside = c.at.string() + ".aside";
        // The real file or folder must be there, since rename throws otherwise. It is moved aside
        // under a neighbouring name to free its own for the link.
        fs::rename(c.at, aside);
        ASSERT_EQ(testsupport::layOthersLink(c.target, c.at), "");
        messages.clear();

        click(w(), "NationalMailButton");
        ASSERT_EQ(messages.texts().size(), 1u);
        EXPECT_EQ(messages.texts()[0].rfind(c.told, 0), 0u) << messages.texts()[0];
        // The recorded links are not cleared between passes, so this covers the earlier cases as
        // well.
        EXPECT_TRUE(launcher.urls.empty());
        EXPECT_EQ(home.snapshot(), before);
        // In the first case the staging path is itself the link, and listing it would show the
        // member's Documents. The snapshot above covers that case.
        if (c.at == raceFile) {
            EXPECT_EQ(filesIn(stagingFolder.string()), Names{});
        }

        // Removing a link deletes the link itself and not what it leads to. It has to go first so
        // that the original can take its name back.
        fs::remove(c.at);
        fs::rename(aside, c.at);
    }
    // With the links gone the mail goes as ever.
    messages.clear();
    // The three refused presses kept Alpha in the list, so it is staged now without another click.
    click(w(), "NationalMailButton");
    EXPECT_TRUE(messages.none());
    EXPECT_EQ(filesIn(stagingFolder.string()), Names{"Alpha.db"});
}

}
