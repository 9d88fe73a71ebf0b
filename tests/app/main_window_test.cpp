/*
 * Drives the main window as a user would: its start in a base folder, adding and opening
 * organisations at the four levels, refused names, the country list and the exit. The tests
 * compare what the window lists with the registry tables and folders on disk, the shared values,
 * the engine's alias and the messages shown. Adding makes a folder and a registry row; opening is
 * what sets the shared organisation and the Pavset1 alias. Tests that stop and start again check
 * what is kept on disk.
 */
#include "main_window_fixture.h"

#include "organisation/level_registry.h"
#include "store/engine.h"
#include "store/table.h"
#include "ui/shared_values.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;
using testsupport::click;
using testsupport::control;

namespace {
const char* const registries[] = {"Clubs", "Sections", "Unions", "Combines"};
const char* const lists[] = {"ClubCombo", "SecCombo", "FedCombo", "ComCombo"};
}

// The registry tables are made at the first start, but a level folder only when an organisation is
// added there. "YY" is the mark for no organisation, and the two labels stay hidden with it.
TEST_F(MainWindowTest, FirstStartInAnEmptyFolder)
{
    auto& w = start();
    EXPECT_EQ(w.objectName(), "HoofWindow");
    EXPECT_EQ(w.windowTitle(), "Main Pavorin Window");
    for (const char* table : registries) {
        SCOPED_TRACE(table);
        EXPECT_TRUE(fs::exists(base() / (std::string(table) + ".db")));
        EXPECT_TRUE(registry(table).empty());
    }
    for (const char* list : lists)
        EXPECT_TRUE(listed(list).isEmpty()) << list;
    for (const char* folder : {"PavClub", "PavDiv", "PavFed", "PavComb"})
        EXPECT_FALSE(fs::exists(base() / folder)) << folder;
    EXPECT_EQ(ui::shared().organisationName(), "YY");
    EXPECT_EQ(control<QLabel>(w, "Label3")->text(), "YY");
    EXPECT_FALSE(control(w, "Label3")->isVisible());
    EXPECT_FALSE(control(w, "Label4")->isVisible());
    // The base folder is kept with links resolved, so the temporary path goes through canonical()
    // before the comparison.
    EXPECT_EQ(ui::shared().baseFolder, fs::canonical(base()).string());
    EXPECT_EQ(ui::shared().countryIndex, 1);
    EXPECT_EQ(control<QComboBox>(w, "ComboBox1")->currentText(), "South Africa");
    EXPECT_TRUE(messages.none());
}

TEST_F(MainWindowTest, AddedOrganisationsAreListedInKeyOrderFromTheNextStartOn)
{
    start();
    add("ClubLable", "Zeta Flyers");
    add("ClubLable", "Alpha Lofts");
    // This run lists them as they were added, the first entry shown.
    EXPECT_EQ(listed("ClubCombo"), (QStringList{"Zeta Flyers", "Alpha Lofts"}));
    EXPECT_EQ(control<QComboBox>(window(), "ClubCombo")->currentText(), "Alpha Lofts");
    EXPECT_TRUE(fs::is_directory(base() / "PavClub" / "Zeta Flyers"));
    EXPECT_TRUE(fs::is_directory(base() / "PavClub" / "Alpha Lofts"));
    // Adding opens nothing.
    EXPECT_EQ(ui::shared().organisationLevel, "");
    EXPECT_FALSE(store::engine().hasAlias("Pavset1"));
    stop();

    // The second start reads the registry again, so the order is now that of the key: Alpha Lofts
    // before Zeta Flyers, though it was added second.
    start();
    EXPECT_EQ(listed("ClubCombo"), (QStringList{"Alpha Lofts", "Zeta Flyers"}));
    EXPECT_EQ(control<QComboBox>(window(), "ClubCombo")->currentText(), "Alpha Lofts");
    EXPECT_EQ(registry("Clubs"), (std::vector<std::string>{"Alpha Lofts", "Zeta Flyers"}));
    EXPECT_TRUE(messages.none());
}

TEST_F(MainWindowTest, EachAddLabelAddsAtItsOwnLevel)
{
    struct Case { const char* label; const char* list; const char* registry; const char* folder; };
    const Case cases[] = {
        {"ClubLable", "ClubCombo", "Clubs", "PavClub"},
        {"DivLable", "SecCombo", "Sections", "PavDiv"},
        {"FedLable", "FedCombo", "Unions", "PavFed"},
        {"CombineLable", "ComCombo", "Combines", "PavComb"},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The same name at every level: the registries and level folders are separate.
        add(c.label, "Eagles");
        EXPECT_EQ(listed(c.list), QStringList{"Eagles"});
        EXPECT_EQ(registry(c.registry), std::vector<std::string>{"Eagles"});
        EXPECT_TRUE(fs::is_directory(base() / c.folder / "Eagles"));
    }
    EXPECT_TRUE(messages.none());
}

TEST_F(MainWindowTest, AddLabelsCarryTheirCaptionsAndHints)
{
    auto& w = start();
    EXPECT_EQ(control<QLabel>(w, "ClubLable")->text(), "Add Club");
    EXPECT_EQ(control(w, "DivLable")->toolTip(), "To Combine several Club results");
    EXPECT_EQ(control<QLabel>(w, "CombineLable")->text(), "Add Combine");
    EXPECT_EQ(control<QLabel>(w, "HoofExitButton")->text(), "Exit Program");
    EXPECT_EQ(control<QLabel>(w, "Label1")->text(), "Click on the wording to add Organisations");
}

TEST_F(MainWindowTest, DuplicateNameIsRefusedAndItsFolderLeftAsItWas)
{
    start();
    add("FedLable", "Highveld");
    std::ofstream(base() / "PavFed" / "Highveld" / "MembersList1.db") << "rows";
    add("FedLable", "Highveld");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Organisation name already used"});
    EXPECT_EQ(registry("Unions"), std::vector<std::string>{"Highveld"});
    EXPECT_EQ(listed("FedCombo"), QStringList{"Highveld"});
    EXPECT_TRUE(fs::exists(base() / "PavFed" / "Highveld" / "MembersList1.db"));
}

// Pins the order of the steps in adding: the folder is made first, so it exists even though the
// registry then fails, while the list gets no entry. The wording of the failure is left open, but
// it must not be the duplicate message.
TEST_F(MainWindowTest, AddMakesTheFolderBeforeTheRegistryIsOpened)
{
    start();
    fs::remove(base() / "Clubs.db");   // a registry that can no longer be opened
    add("ClubLable", "Kestrels");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(messages.shown()[0].text, "Organisation name already used");
    EXPECT_FALSE(messages.shown()[0].text.empty());
    EXPECT_TRUE(fs::is_directory(base() / "PavClub" / "Kestrels"));
    EXPECT_TRUE(listed("ClubCombo").isEmpty());
}

// Each way out has to leave the same state: no shared name, no registry row, and not even the
// level folder PavDiv.
TEST_F(MainWindowTest, BackingOutOfTheDialogAddsNothing)
{
    struct Case { const char* what; std::function<void(QDialog&)> leave; };
    const Case cases[] = {
        {"Mistake - Return", [](QDialog& d) { click(d, "BitBtn1"); }},
        {"close box", [](QDialog& d) { d.close(); }},
        {"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The handler runs inside the click below, so c is still alive when it is used by
        // reference.
        modals.then([&](QDialog& d) {
            testsupport::type(d, "OrgEdit", "Typed Then Dropped");
            c.leave(d);
            EXPECT_FALSE(d.isVisible());
        });
        click(window(), "DivLable");
        EXPECT_EQ(ui::shared().organisationName(), "YY");
        EXPECT_TRUE(registry("Sections").empty());
        EXPECT_FALSE(fs::exists(base() / "PavDiv"));
    }
    EXPECT_TRUE(messages.none());
}

// A refused name gives one message and keeps the dialog up for another try. The handler therefore
// has to leave through BitBtn1 itself; otherwise the modal dialog would stay open and the click on
// ClubLable would not return.
TEST_F(MainWindowTest, RefusedNamesLeaveTheDialogOpen)
{
    struct Case { const char* what; QString name; std::string message; };
    const std::string compulsory = "The name of the Organisation is compulsory";
    const std::string tooLong = "The name of the Organisation may have at most 30 characters";
    const std::string notAFolder = "The name of the Organisation is also the name of its folder: "
                                   "it cannot be \".\" or \"..\" nor hold \\, / or control characters";
    // Blanks count as empty, and 31 times U+00E9, which is 62 bytes in UTF-8, gets the same
    // message as 31 plain letters. The name doubles as a folder name, hence the rows with
    // separators and dots.
    const Case cases[] = {
        {"empty", "", compulsory},
        {"blanks only", "   ", compulsory},
        {"31 characters", QString(31, QLatin1Char('x')), tooLong},
        {"31 characters beyond ASCII", QString(31, QChar(0x00e9)), tooLong},
        {"slash", "North/South", notAFolder},
        {"backslash", "North\\South", notAFolder},
        {"dot", ".", notAFolder},
        {"dot dot", "..", notAFolder},
        {"control character", "Tab\tName", notAFolder},
        {"the no-name mark", "YY", "YY cannot be the name of an Organisation"},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        modals.then([&](QDialog& d) {
            testsupport::type(d, "OrgEdit", c.name);
            click(d, "BitBtn2");
            EXPECT_TRUE(d.isVisible());
            click(d, "BitBtn1");
        });
        click(window(), "ClubLable");
        EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message});
        EXPECT_TRUE(registry("Clubs").empty());
        EXPECT_EQ(ui::shared().organisationName(), "YY");
    }
    EXPECT_FALSE(fs::exists(base() / "PavClub"));
}

// The upper edge of the length rule: 30 passes here, 31 is refused in the test above.
TEST_F(MainWindowTest, ThirtyCharactersAreAccepted)
{
    start();
    const QString name(30, QLatin1Char('n'));
    add("ClubLable", name);
    EXPECT_EQ(registry("Clubs"), std::vector<std::string>{name.toStdString()});
    EXPECT_TRUE(messages.none());
}

TEST_F(MainWindowTest, KeyTypedIntoAListShowsTheLevelsMessage)
{
    struct Case { const char* list; const char* message; };
    const Case cases[] = {
        {"ClubCombo", "Click on Add Club to add a new club"},
        {"SecCombo", "Click on Add Division/Section to add a new Section"},
        {"FedCombo", "Click on Add Federation/Union to add a new Federation/Union"},
        {"ComCombo", "Click on Add Combine to add a new combine"},
    };
    start();
    // Kestrels begins with the typed letter, so a plain combo box would have something to find by
    // the key; here the key must bring the message alone and change neither list, registry nor
    // open organisation.
    add("ClubLable", "Kestrels");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        messages.clear();
        testsupport::pressKey(window(), c.list, Qt::Key_K, "k");
        EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message});
    }
    EXPECT_EQ(registry("Clubs"), std::vector<std::string>{"Kestrels"});
    EXPECT_EQ(listed("ClubCombo"), QStringList{"Kestrels"});
    EXPECT_EQ(ui::shared().organisationLevel, "");   // a key opens nothing
}

TEST_F(MainWindowTest, TabLeavesALevelListWithoutTheMessage)
{
    auto& w = start();
    // Focus is only given within an active window, so the test waits for that before sending keys.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (const char* list : lists) {
        SCOPED_TRACE(list);
        QWidget* combo = control(w, list);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), combo);
        // Backtab has to lead back to the same list, which shows that Tab made one ordinary step
        // in the focus order and the list did not swallow it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), combo);
    }
    EXPECT_TRUE(messages.none());
}

// A first start has index 1, South Africa, so choosing 0 is a visible change. activated() is
// emitted by hand because setCurrentIndex() does not emit it.
TEST_F(MainWindowTest, CountryListSetsTheCountryIndex)
{
    auto& w = start();
    auto* countries = control<QComboBox>(w, "ComboBox1");
    EXPECT_EQ(countries->itemText(0), "Canada");
    countries->setCurrentIndex(0);
    emit countries->activated(0);
    EXPECT_EQ(ui::shared().countryIndex, 0);
}

TEST_F(MainWindowTest, RegistriesOfAnEarlierRunAreKept)
{
    start();
    add("CombineLable", "Western Combine");
    stop();
    // Taken after stop(), so anything written at closing is already in; an equal time after the
    // next start shows that the table was neither made anew nor rewritten.
    const auto written = fs::last_write_time(base() / "Combines.db");
    start();
    EXPECT_EQ(registry("Combines"), std::vector<std::string>{"Western Combine"});
    EXPECT_EQ(fs::last_write_time(base() / "Combines.db"), written);
}

TEST_F(MainWindowTest, ExitProgramEndsWithoutAQuestionAndDropsTheAlias)
{
    start();
    add("ClubLable", "Kestrels");
    pick("ClubCombo", "Kestrels");
    ASSERT_TRUE(store::engine().hasAlias("Pavset1"));
    // A top-level window unrelated to the main one, to show that the exit closes more than its own
    // window.
    QWidget other;
    other.show();
    click(window(), "HoofExitButton");
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(other.isVisible());
    EXPECT_FALSE(store::engine().hasAlias("Pavset1"));
    EXPECT_FALSE(window().Table1.isOpen());
    EXPECT_TRUE(messages.none());
}

// The engine can be reached before a window exists and outlives it, so aliases set earlier in the
// process would still point at old folders.
TEST_F(MainWindowTest, AliasesLeftFromBeforeAreDroppedAtCreation)
{
    for (const char* alias : {"Pavset1", "Pavset2", "Basset"})
        store::engine().addAlias(alias, m_base.str());
    start();
    for (const char* alias : {"Pavset1", "Pavset2", "Basset"})
        EXPECT_FALSE(store::engine().hasAlias(alias)) << alias;
}

TEST_F(MainWindowTest, NoAddingOrOpeningWhileTheOptionWindowIsUp)
{
    start();
    add("ClubLable", "Kestrels");
    add("ClubLable", "Falcons");
    pick("ClubCombo", "Kestrels");
    QWidget optionWindow;
    window().setOptionWindow(&optionWindow);
    optionWindow.show();

    click(window(), "ClubLable");          // no dialog comes up: the script has none
    // pick() emits activated() itself, which reaches the handler even from a disabled list, and
    // BitBtn1Click is called directly. So the handlers have to refuse on their own, not just rely
    // on the greyed controls.
    pick("ClubCombo", "Falcons");
    window().BitBtn1Click(control<QComboBox>(window(), "ClubCombo"));
    EXPECT_EQ(ui::shared().organisationName(), "Kestrels");
    EXPECT_EQ(store::engine().aliasFolder("Pavset1"), ui::shared().organisationFolder);
    EXPECT_FALSE(control(window(), "ClubCombo")->isEnabled());
    // The two dialogs are those of the two adds above; a third would mean that the click on
    // ClubLable got through.
    EXPECT_EQ(modals.dialogsShown(), 2);

    optionWindow.hide();
    EXPECT_TRUE(control(window(), "ClubLable")->isEnabled());
    pick("ClubCombo", "Falcons");
    EXPECT_EQ(ui::shared().organisationName(), "Falcons");
}

TEST_F(MainWindowTest, OpeningShowsTheOptionWindow)
{
    start();
    add("DivLable", "Northern Section");
    QWidget optionWindow;
    // The window is handed over hidden, so its being visible at the end comes from the opening.
    window().setOptionWindow(&optionWindow);
    pick("SecCombo", "Northern Section");
    EXPECT_TRUE(optionWindow.isVisible());
}

// A registry row may hold what nobody could type. It is listed, but opening it
// gives a message and touches nothing: no folder, no alias, no open organisation.
TEST_F(MainWindowTest, ARegistryNameThatIsNoFolderNameIsListedButNotOpened)
{
    const std::vector<std::string> names{"../../victim", "..", "a/b", "Kestrels"};
    {
        // Writes the rows straight into the table, past the checks of the dialog. The block ends
        // the table object before the window starts and reads the registry.
        store::Table clubs(m_base.str(), "Clubs");
        clubs.createTable(organisation::levelRegistryLayout());
        clubs.open();
        for (const auto& name : names) {
            clubs.append();
            clubs.setString("OrgName", name);
            clubs.post();
        }
    }
    start();
    EXPECT_EQ(listed("ClubCombo").size(), 4);
    // A valid organisation is opened first, so that there is an open name and an alias folder that
    // a refused opening could disturb.
    pick("ClubCombo", "Kestrels");
    ASSERT_EQ(ui::shared().organisationName(), "Kestrels");
    const std::string openFolder = store::engine().aliasFolder("Pavset1");
    // Paths are sorted because directory iteration has no fixed order; without that, equal folders
    // could compare unequal. Only paths are compared, not file contents.
    const auto inBase = [this] {
        std::vector<std::string> seen;
        for (const auto& e : fs::recursive_directory_iterator(base()))
            seen.push_back(e.path().string());
        std::sort(seen.begin(), seen.end());
        return seen;
    };
    const auto before = inBase();
    // With a base folder /t/b this resolves to /t/victim: PavClub/.. is /t/b again and the next ..
    // is /t. That lies outside what inBase() walks, so it is checked separately.
    const fs::path victim = base() / "PavClub" / ".." / ".." / "victim";
    ASSERT_FALSE(fs::exists(victim));
    for (const char* bad : {"../../victim", "..", "a/b"}) {
        SCOPED_TRACE(bad);
        messages.clear();
        pick("ClubCombo", bad);
        ASSERT_EQ(messages.texts().size(), 1u);
        EXPECT_NE(messages.texts()[0].find("cannot be opened"), std::string::npos) << messages.texts()[0];
        EXPECT_EQ(ui::shared().organisationName(), "Kestrels");
        EXPECT_EQ(store::engine().aliasFolder("Pavset1"), openFolder);
    }
    EXPECT_EQ(inBase(), before);
    EXPECT_FALSE(fs::exists(victim));
    // The rule holds in organisationFolder() as well, so a caller that does not come through the
    // window gets an exception instead of a path.
    EXPECT_THROW(organisation::organisationFolder(m_base.str(), race::Level::Club, "../../victim"), std::invalid_argument);
}
