// The year book window driven as the secretary drives it: a list chosen with its
// main button, entries typed and written, rows clicked, changed and deleted; the
// adverts and their counters; every list written to Word through a scripted save
// question and a launcher that starts nothing.
#include "catalogue/catalogue_entry.h"
#include "catalogue/organisation_alias.h"
#include "docx_reading.h"
#include "open_organisation.h"
#include "recording_launcher.h"
#include "results/TCUYearWindow.h"
#include "scripted_messages.h"
#include "scripted_save_question.h"
#include "stand_in_opener.h"
#include "store/engine.h"
#include "temp_folder.h"
#include "typed_keys.h"
#include "ui/file_lists.h"
#include "ui/data_grid.h"
#include "window_test.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>

using testsupport::click;
using testsupport::clickGridRow;
using testsupport::type;

namespace {

using Typed = std::vector<std::pair<const char*, QString>>;

// One list of the window: its buttons, two entries with different keys, and the
// edits that keep their text after the duplicate message.
struct ListCase {
    const char* what;
    const char* open;
    const char* table;
    const char* add;
    const char* change;
    const char* remove;
    const char* write;
    const char* grid;
    // Reads "New" or "Change", while the status label reads "Add New Record" or the list's
    // changingText.
    const char* modeLabel;
    const char* statusLabel;
    const char* duplicateMessage;
    const char* changingText;
    // The order matters: the second value of an entry is the one looked for in keyColumn when its
    // row is clicked, as Adams in column 0 of the addresses or KES in column 1 of the club bands.
    Typed first, second;
    // The entry's other edits are expected to be empty after the message.
    std::vector<const char*> keptAfterDuplicate;
    // Null, together with changedField, for a list whose fields are all key; a test that changes a
    // row must skip such a list before it uses either.
    const char* changedEdit;   // a field that is not part of the key
    const char* changedField;
    int keyColumn;   // the grid column showing the first key field
};

// Some tests take a list by its index (0 addresses, 1 lofts, 2 club bands, 3 CU bands), so the
// order must stay. The two entries of a list share part of their values, such as the loft name Sky
// or the year 2001, so that only the rest tells them apart.
const ListCase lists[] = {
    {"addresses", "BitBtn4", "AddressRegister", "BitBtn19", "BitBtn20", "BitBtn18", "BitBtn22", "DBGrid3", "Label30",
     "Label32", "Flyer already on Record!", "Change Record",
     {{"FirstEdit", "Ann"}, {"SurEdit", "Adams"}, {"AdEdit", "1 Road"}},
     {{"FirstEdit", "Bob"}, {"SurEdit", "Brown"}, {"AdEdit", "2 Lane"}},
     {"FirstEdit", "SurEdit", "AdEdit"}, "TelEdit", "Telephone", 0},
    {"lofts", "BitBtn5", "LoftRegister", "BitBtn27", "BitBtn28", "BitBtn29", "BitBtn25", "DBGrid4", "Label39",
     "Label40", "Loft already on Record!", "Change Record",
     {{"LoftEdit", "Sky"}, {"FlyEdit", "Ann Adams"}},
     {{"LoftEdit", "Sky"}, {"FlyEdit", "Bob Brown"}},
     {}, nullptr, nullptr, 0},
    {"club bands", "BitBtn6", "ClubBandList", "BitBtn50", "BitBtn49", "BitBtn48", "BitBtn51", "DBGrid8", "Label83",
     "Label84", "Club Band Name already on List!", "Changing Records",
     {{"StartEdit", "K1"}, {"CBandEdit", "KES"}, {"CNamEdit", "Kestrels"}, {"SekEdit", "Ann"}},
     {{"StartEdit", "K1"}, {"CBandEdit", "OWL"}, {"CNamEdit", "Owls"}, {"SekEdit", "Bob"}},
     {"StartEdit"}, "SekEdit", "Secretary", 1},
    {"CU bands", "BitBtn7", "CUBandList", "BitBtn53", "BitBtn47", "BitBtn46", "BitBtn54", "DBGrid10", "Label91",
     "Label92", "Band Numbers already on List!", "Changing Records",
     {{"YEdit", "2001"}, {"CStartEdit", "1000"}, {"CEndEdit", "1099"}, {"CBFlyEdit", "Ann"}},
     {{"YEdit", "2001"}, {"CStartEdit", "2000"}, {"CEndEdit", "2049"}, {"CBFlyEdit", "Bob"}},
     {"YEdit"}, "CBFlyEdit", "Flyer", 0},
};

// Opens an organisation at club level and shows a window on it for each test. The organisation has
// to be open before the window is made, as the window is given only its alias.
class YearbookWindow : public testsupport::OpenOrganisation {
protected:
    void SetUp() override
    {
        open(race::Level::Club);
        m_window = std::make_unique<TCUYearWindow>(catalogue::organisationAlias);
        m_window->show();
    }
    // The window is destroyed here and not with the members, because a derived fixture's members
    // go before those of this class. The scripted save question and launcher of YearbookDocuments
    // therefore outlive it.
    void TearDown() override { m_window.reset(); }

    TCUYearWindow& w() { return *m_window; }
    // Reads an edit or a label by its name, trying the edit first, so tests need not say which
    // kind a control is.
    QString text(const char* name)
    {
        if (auto* edit = qobject_cast<QLineEdit*>(testsupport::control(w(), name)))
            return edit->text();
        return testsupport::control<QLabel>(w(), name)->text();
    }
    void typeAll(const Typed& typed)
    {
        for (const auto& [edit, value] : typed)
            type(w(), edit, value);
    }
    // Whether this adds an entry or overwrites one depends on the mode the window is in. A list
    // opens in New; after a row was clicked, the list's add button must be pressed before a new
    // entry is written.
    void write(const ListCase& c, const Typed& typed)
    {
        typeAll(typed);
        click(w(), c.write);
    }
    bool checked(const char* radio) { return testsupport::control<QRadioButton>(w(), radio)->isChecked(); }

    // Messages gather here until clear(), so a test that compares the whole list clears what came
    // before. It is declared ahead of the window and so outlives it.
    testsupport::ScriptedMessages m_messages;
    std::unique_ptr<TCUYearWindow> m_window;
};

TEST_F(YearbookWindow, ANewEntryWithAKeyOnFileIsRefusedWithTheListsMessage)
{
    for (const ListCase& c : lists) {
        SCOPED_TRACE(c.what);
        click(w(), c.open);
        EXPECT_EQ(text(c.modeLabel), "New");
        EXPECT_EQ(text(c.statusLabel), "Add New Record");
        write(c, c.first);
        ASSERT_EQ(rowCount(c.table), 1);
        // Drops whatever the first write may have said, so that the comparison below sees the
        // second write alone.
        m_messages.clear();

        // The same entry again, with the mode left at New: the key is on file now, so the row
        // count must stay at 1.
        write(c, c.first);
        EXPECT_EQ(m_messages.texts(), std::vector<std::string>{c.duplicateMessage});
        EXPECT_EQ(rowCount(c.table), 1);
        for (const auto& [edit, value] : c.first) {
            // Both names are plain character pointers; making one a std::string compares their
            // text and not their addresses.
            const bool kept = std::find_if(c.keptAfterDuplicate.begin(), c.keptAfterDuplicate.end(), [&](auto k) {
                                  return std::string(k) == edit;
                              }) != c.keptAfterDuplicate.end();
            // For the CU bands, YEdit must still say 2001 while the start, end and flyer are
            // empty. The lofts keep nothing.
            EXPECT_EQ(text(edit), kept ? value : QString()) << edit;
        }
        m_messages.clear();
    }
}

TEST_F(YearbookWindow, TheFirstEntryTypedWithTheKeysIsTheEmptyListsFirstRow)
{
    w().activateWindow();
    // Keyboard focus belongs to the active window, so without this wait the keys typed below could
    // go nowhere.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    for (const ListCase& c : lists) {
        SCOPED_TRACE(c.what);
        click(w(), c.open);
        auto* grid = testsupport::control<ui::DataGrid>(w(), c.grid);
        // The grid is empty before the write and must show the row after it, without the list
        // being opened again.
        ASSERT_EQ(grid->rowsShown(), 0);
        for (const auto& [edit, value] : c.first) {
            // typeKeys is given no control, so the keys go to whichever edit holds the focus.
            testsupport::control(w(), edit)->setFocus();
            testsupport::typeKeys(value);
        }
        click(w(), c.write);
        EXPECT_EQ(rowCount(c.table), 1);
        ASSERT_EQ(grid->rowsShown(), 1);
        QStringList typed;
        for (const auto& entry : c.first)
            typed << entry.second;
        // Any value of the entry will do; the point is that the new row shows its data and is not
        // blank.
        EXPECT_TRUE(typed.contains(grid->cellText(0, c.keyColumn))) << grid->cellText(0, c.keyColumn).toStdString();
    }
    EXPECT_TRUE(m_messages.none());
}

TEST_F(YearbookWindow, ChangeOverwritesTheClickedRowAndAddsNone)
{
    for (const ListCase& c : lists) {
        if (!c.changedEdit)
            continue;   // a loft's two fields are its key
        SCOPED_TRACE(c.what);
        click(w(), c.open);
        write(c, c.first);
        // Returns to a new entry, so that the second one becomes a row of its own.
        click(w(), c.add);
        write(c, c.second);
        // Finds the row of the first entry by its second value, while the second entry is the one
        // written last. The edits must then show the first entry again.
        clickGridRow(w(), c.grid, c.first[1].second, c.keyColumn);
        EXPECT_EQ(text(c.modeLabel), "Change");
        EXPECT_EQ(text(c.statusLabel), c.changingText);
        for (const auto& [edit, value] : c.first)
            EXPECT_EQ(text(edit), value) << edit;

        // The telephone edit has a mask, so it is given a number of that shape where the other
        // lists take a plain word.
        type(w(), c.changedEdit, c.changedField == std::string("Telephone") ? "(011)555-1234" : "Changed");
        click(w(), c.write);
        EXPECT_EQ(rowCount(c.table), 2);
        const auto changed = column(c.table, c.changedField);
        // Row 0 is the first entry's, whose key sorts ahead of the second's: Adams before Brown,
        // KES before OWL, 1000 before 2000.
        EXPECT_EQ(changed[0], c.changedField == std::string("Telephone") ? "(011)555-1234" : "Changed");
        // The other row keeps its own value, so the change went to the clicked row alone.
        EXPECT_NE(changed[1], changed[0]);
        EXPECT_TRUE(m_messages.none());
    }
}

TEST_F(YearbookWindow, DeleteLoadsTheRowThenCurrentAndEmptiesTheEntriesOnTheLastOne)
{
    for (const ListCase& c : lists) {
        SCOPED_TRACE(c.what);
        click(w(), c.open);
        write(c, c.first);
        click(w(), c.add);
        write(c, c.second);
        // The first entry is typed and not clicked, so the delete has to find its row by what the
        // edits hold. The second entry, written last, must be the one that stays.
        typeAll(c.first);
        click(w(), c.remove);
        EXPECT_EQ(rowCount(c.table), 1);
        // The remaining row is loaded into the edits and the list is in change mode, which is why
        // the next delete needs no typing.
        for (const auto& [edit, value] : c.second)
            EXPECT_EQ(text(edit), value) << edit;
        EXPECT_EQ(text(c.statusLabel), c.changingText);

        click(w(), c.remove);
        EXPECT_EQ(rowCount(c.table), 0);
        // Nothing is left to load, so the edits are emptied and do not keep the deleted entry.
        for (const auto& [edit, value] : c.second)
            EXPECT_EQ(text(edit), QString()) << edit;
    }
}

TEST_F(YearbookWindow, DeletingALoftNeedsBothItsNameAndItsFlyer)
{
    click(w(), "BitBtn5");
    // Two lofts named Sky that differ only in their flyer. Both writes are new entries, so the add
    // button is not needed between them.
    write(lists[1], lists[1].first);
    write(lists[1], lists[1].second);
    type(w(), "LoftEdit", "Sky");
    // The name matches two rows and the flyer none, so nothing may go. A delete by name alone
    // would take a row here.
    type(w(), "FlyEdit", "Nobody");
    click(w(), "BitBtn29");
    EXPECT_EQ(rowCount("LoftRegister"), 2);
    type(w(), "FlyEdit", "Bob Brown");
    click(w(), "BitBtn29");
    // Only Bob Brown's loft went; the other Sky is still on file.
    EXPECT_EQ(column("LoftRegister", "FlyerAddress"), std::vector<std::string>{"Ann Adams"});
}

TEST_F(YearbookWindow, AnUntouchedTelephoneIsStoredAsItsMask)
{
    click(w(), "BitBtn4");
    // The entry types nothing into the telephone, so what is stored is the edit's empty mask and
    // not an empty text.
    write(lists[0], lists[0].first);
    click(w(), "BitBtn6");
    write(lists[2], lists[2].first);
    const std::string empty = "(   )   -    ";
    // Guards the number of blanks in the literal: brackets and dash make 3, and the blanks 3 + 3 +
    // 4 make 10, 13 in all.
    ASSERT_EQ(empty.size(), 13u);
    EXPECT_EQ(column("AddressRegister", "Telephone"), std::vector<std::string>{empty});
    EXPECT_EQ(column("ClubBandList", "Telephone"), std::vector<std::string>{empty});
}

TEST_F(YearbookWindow, ACuBandThatIsNoWholeNumberIsNamedAndNothingWritten)
{
    struct Case {
        const char* start;
        const char* end;
        const char* message;
    };
    // Each case has one bad number: letters, nothing at all, and a fraction. The message names the
    // edit at fault, so an empty end is told as Band End No although the start is good.
    const Case cases[] = {
        {"10a", "1099", "Band Start No must be a whole number"},
        {"1000", "", "Band End No must be a whole number"},
        {"1.5", "1099", "Band Start No must be a whole number"},
    };
    click(w(), "BitBtn7");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        m_messages.clear();
        write(lists[3], {{"YEdit", "2001"}, {"CStartEdit", c.start}, {"CEndEdit", c.end}, {"CBFlyEdit", "Ann"}});
        EXPECT_EQ(m_messages.texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(rowCount("CUBandList"), 0);
        // The refused text stays in its edit to be corrected, and the next case's typing replaces
        // it.
        EXPECT_EQ(text("CStartEdit"), c.start);
    }
    m_messages.clear();
    // Year and flyer are not typed again; they are still in their edits from the refused entries.
    // The blanks around 1000 are accepted and not stored.
    write(lists[3], {{"CStartEdit", " 1000 "}, {"CEndEdit", "1099"}});
    EXPECT_TRUE(m_messages.none());
    EXPECT_EQ(column("CUBandList", "BandStart"), std::vector<std::string>{"1000"});
}

TEST_F(YearbookWindow, AdvertCountersFollowEachKind)
{
    click(w(), "BitBtn1");
    // The first three labels belong to the general adverts and the last three to the club adverts,
    // in the same order: space taken, accounts outstanding, content outstanding.
    for (const char* counter : {"Label14", "Label23", "Label24", "Label15", "Label26", "Label27"})
        EXPECT_EQ(text(counter), "0") << counter;

    struct Advert {
        const char* name;
        std::vector<const char*> radios;
    };
    // The last advert ticks no radio button. It is stored all the same, as the row count of 4
    // further down shows, but adds nothing to the counters.
    const Advert general[] = {{"Full one", {"RadioButton1", "RadioButton5"}},
                              {"Three quarters", {"RadioButton8", "RadioButton7"}},
                              {"A quarter", {"RadioButton3", "RadioButton4", "RadioButton7"}},
                              {"No size", {}}};
    for (const Advert& a : general) {
        // Starts a new entry each time, so no radio button is carried over from the advert before.
        click(w(), "BitBtn14");
        type(w(), "AdvertEdit", a.name);
        for (const char* radio : a.radios)
            click(w(), radio);
        click(w(), "BitBtn15");
    }
    // Space and not a number of adverts: 1 + 0.75 + 0.25 + 0 makes 2, where four adverts were
    // written.
    EXPECT_EQ(text("Label14"), "2");
    // RadioButton5 was chosen for the first advert only, RadioButton7 for the second and the
    // third, hence 1 and 2.
    EXPECT_EQ(text("Label23"), "1");
    EXPECT_EQ(text("Label24"), "2");

    // Switches to the club adverts, which use the same edits and radio buttons but are written to
    // their own table.
    click(w(), "BitBtn11");
    EXPECT_EQ(text("Label3"), "Club Advertisement");
    click(w(), "BitBtn14");
    type(w(), "AdvertEdit", "Club one");
    click(w(), "RadioButton2");
    click(w(), "RadioButton5");
    click(w(), "BitBtn15");
    EXPECT_EQ(column("AdvertClubs", "AdvertName"), std::vector<std::string>{"Club one"});
    EXPECT_EQ(rowCount("AdvertGeneral"), 4);
    EXPECT_EQ(text("Label15"), "0.5");
    EXPECT_EQ(text("Label26"), "1");
    EXPECT_EQ(text("Label27"), "0");
    // The club advert's outstanding account was counted in Label26 and left the general counter as
    // it was.
    EXPECT_EQ(text("Label23"), "1");
}

TEST_F(YearbookWindow, AdvertEntryIsClearedAfterANewWriteAndAClickLoadsTheRow)
{
    // The row is on file before the list is opened, so the entry typed next meets its name.
    addRow("AdvertGeneral", {{"AdvertName", "Feed"}, {"ContactPerson", "Ann"}, {"Size", "Half"},
                             {"AccStatus", "Paid"}, {"Content", "Outstanding"}});
    click(w(), "BitBtn1");
    type(w(), "AdvertEdit", "Feed");
    click(w(), "RadioButton1");
    click(w(), "BitBtn15");
    EXPECT_EQ(m_messages.texts(), std::vector<std::string>{"Advert Name already on List!"});
    // A refused advert empties the name and the radio buttons, unlike some edits of the other
    // lists, which keep their text after a duplicate.
    EXPECT_EQ(text("AdvertEdit"), QString());
    EXPECT_FALSE(checked("RadioButton1"));

    clickGridRow(w(), "DBGrid1", "Feed");
    EXPECT_EQ(text("ContactEdit"), "Ann");
    // The stored words choose the buttons: Half is RadioButton2, Paid is RadioButton4 and
    // outstanding content is RadioButton7.
    EXPECT_TRUE(checked("RadioButton2"));
    EXPECT_TRUE(checked("RadioButton4"));
    EXPECT_TRUE(checked("RadioButton7"));
    EXPECT_EQ(text("Label11"), "Changing Records");

    // A change of a general advert renames the clicked row.
    type(w(), "AdvertEdit", "Seed");
    click(w(), "RadioButton6");
    click(w(), "BitBtn15");
    // Still one row, so the new name was written over Feed and not added beside it. Contact,
    // account and size, which were only loaded, are kept; RadioButton6 turned the content from
    // Outstanding to Received.
    EXPECT_EQ(rows("AdvertGeneral"),
              (std::vector<std::vector<store::Value>>{{std::string("Seed"), std::string("Ann"), std::string("Paid"),
                                                       std::string("Received"), std::string("Half")}}));
    // After a change the entry stays in the edits, ready for a further one.
    EXPECT_EQ(text("AdvertEdit"), "Seed");
}

TEST_F(YearbookWindow, AClubAdvertIsChangedByItsName)
{
    addRow("AdvertClubs", {{"AdvertName", "Owls"}, {"ContactPerson", "Bob"}, {"AccStatus", "Outstanding"}});
    click(w(), "BitBtn1");
    click(w(), "BitBtn11");
    clickGridRow(w(), "DBGrid2", "Owls");
    // The name is left alone, since it is what finds the row to change.
    type(w(), "ContactEdit", "Cy");
    click(w(), "RadioButton4");
    click(w(), "BitBtn15");
    EXPECT_EQ(column("AdvertClubs", "ContactPerson"), std::vector<std::string>{"Cy"});
    EXPECT_EQ(column("AdvertClubs", "AccStatus"), std::vector<std::string>{"Paid"});
    // The list's one outstanding account is now paid, so the counter falls from 1 to 0.
    EXPECT_EQ(text("Label26"), "0");

    // Deletes the advert still loaded; it was the last one, so the edits are emptied.
    click(w(), "BitBtn12");
    EXPECT_EQ(rowCount("AdvertClubs"), 0);
    EXPECT_EQ(text("AdvertEdit"), QString());
}

TEST_F(YearbookWindow, KeysTypedIntoTheGridsAddNoRowAndChangeNone)
{
    struct Grid {
        const char* open;
        const char* grid;
        const char* table;
        testsupport::FieldValues row;
    };
    const Grid grids[] = {
        {"BitBtn1", "DBGrid1", "AdvertGeneral", {{"AdvertName", "Feed"}}},
        {"BitBtn4", "DBGrid3", "AddressRegister", {{"Surname", "Adams"}}},
        {"BitBtn5", "DBGrid4", "LoftRegister", {{"Loftname", "Sky"}}},
        {"BitBtn6", "DBGrid8", "ClubBandList", {{"ClubBand", "KES"}}},
        {"BitBtn7", "DBGrid10", "CUBandList", {{"BandStart", 1000}}},
        {"BitBtn8", "DBGrid9", "OldBirdResult", {{"Clubname", "Kestrels"}, {"BandNo", "1"}}},
        {"BitBtn8", "DBGrid13", "Wordgrid", {{"Position", 1}}},
    };
    // All tables are filled before any list is opened. The rows bypass the window, so it is closed
    // and shown again before it is looked at.
    for (const Grid& g : grids)
        addRow(g.table, g.row);
    w().close();
    w().show();
    for (const Grid& g : grids) {
        SCOPED_TRACE(g.grid);
        click(w(), g.open);
        // Read after the list is opened, so that anything the opening itself does to the table is
        // not put down to the typing.
        const auto before = rows(g.table);
        testsupport::typeIntoList(*testsupport::control(w(), g.grid));
        // Compares every value of every row, so both a changed cell and an added row are caught.
        EXPECT_EQ(rows(g.table), before);
    }
    EXPECT_TRUE(m_messages.none());
}

// Adds the answers to the save question and a launcher that records what it is given. As members
// they exist before SetUp makes the window.
class YearbookDocuments : public YearbookWindow {
protected:
    testsupport::ScriptedSaveQuestion m_save;
    testsupport::RecordingLauncher m_launcher;
};

TEST_F(YearbookDocuments, EachListIsWrittenToItsOwnFileInKeyOrder)
{
    // Rows are added against key order, owl before kes and 2000 before 1000, so the documents are
    // right only if the lists were sorted. The lower-case bands are expected in capitals.
    addRow("ClubBandList", {{"ClubBand", "owl"}, {"Clubname", "Owls"}, {"BandStart", "K1"}, {"Secretary", "Bob"},
                            {"Telephone", "(011)555-1234"}});
    addRow("ClubBandList", {{"ClubBand", "kes"}, {"Clubname", "Kestrels"}, {"BandStart", "K0"}, {"Secretary", "Ann"},
                            {"Telephone", "(   )   -    "}});
    addRow("CUBandList", {{"BandStart", 2000}, {"BandEnd", 2049}, {"Flyer", "Bob"}, {"Year", "2002"}});
    addRow("CUBandList", {{"BandStart", 1000}, {"BandEnd", 1099}, {"Flyer", "Ann"}, {"Year", "2001"}});
    addRow("LoftRegister", {{"Loftname", "Sky"}, {"FlyerAddress", "Ann, 1 Road"}});
    addRow("AddressRegister", {{"Surname", "Adams"}, {"FirstName", "Ann"}, {"Address", "1 Road"},
                               {"Telephone", "(   )   -    "}});
    // This address has a MemberName and Adams has none. The document takes its first column from
    // that field, so the Adams line starts with a tab although first name and surname are on file.
    addRow("AddressRegister", {{"Surname", "Brown"}, {"FirstName", "Bob"}, {"Address", "2 Lane"},
                               {"Telephone", "(011)555-1234"}, {"MemberName", "Bob Brown"}});

    struct Case {
        const char* open;
        const char* button;
        const char* file;
        std::vector<std::string> paragraphs;
    };
    // The first paragraph is the heading. For the CU bands it begins with the year of the first
    // row in key order, 2001, and the 2002 of the other row does not appear. Likewise K0, the
    // first club band's start, is written once and K1 not at all.
    const Case cases[] = {
        {"BitBtn6", "BitBtn60", "ClubBandList.docx",
         {"Club Name Bands", "K0", "KES\tKestrels", "\tAnn", "\t(   )   -    ", "OWL\tOwls", "\tBob",
          "\t(011)555-1234"}},
        {"BitBtn7", "BitBtn61", "CUBandList.docx", {"2001C.U. Bands", "1000\t- 1099\tAnn", "2000\t- 2049\tBob"}},
        {"BitBtn5", "BitBtn62", "LoftRegister.docx", {"Loft Registration", "Sky", "\tAnn, 1 Road"}},
        {"BitBtn4", "BitBtn63", "AddressRegister.docx",
         {"Address Registration", "\t1 Road\t(   )   -    ", "Bob Brown\t2 Lane\t(011)555-1234"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = base() + "/" + c.file;
        m_save.answer = QString::fromStdString(path);
        click(w(), c.open);
        click(w(), c.button);
        // Fatal, because back() on an empty list is undefined.
        ASSERT_FALSE(m_save.suggested.empty());
        // Only the file name is checked; the folder suggested before it is left open.
        EXPECT_TRUE(m_save.suggested.back().endsWith(QLatin1String("/") + QLatin1String(c.file)));
        const testsupport::ReadDocx doc = testsupport::readDocx(path);
        ASSERT_TRUE(doc.opened);
        std::vector<std::string> texts;
        for (const auto& p : doc.paragraphs) {
            texts.push_back(p.text);
            EXPECT_EQ(p.pointSize, 10) << p.text;
            EXPECT_FALSE(p.bold) << p.text;
        }
        EXPECT_EQ(texts, c.paragraphs);
        ASSERT_FALSE(m_launcher.calls.empty());
        // The launcher must be given the very path chosen in the save question.
        EXPECT_EQ(m_launcher.calls.back().item, path);
        EXPECT_EQ(m_launcher.calls.back().show, platform::ShowMode::Normal);
    }
    // The desktop's answer is awaited under the hourglass.
    EXPECT_EQ(m_launcher.withoutHourglass, 0);
    EXPECT_TRUE(m_messages.none());
}

TEST_F(YearbookDocuments, AnEmptyListGivesItsHeadingAndAFailureIsTold)
{
    const std::string path = base() + "/bands.docx";
    m_save.answer = QString::fromStdString(path);
    click(w(), "BitBtn6");
    click(w(), "BitBtn60");
    // The one paragraph is the heading; a list without rows is still written and opened without a
    // message.
    EXPECT_EQ(testsupport::readDocx(path).paragraphs.size(), 1u);
    EXPECT_TRUE(m_messages.none());

    // The document can be written but not opened, so the message is about the program and not
    // about the file.
    m_launcher.unstartable.insert(path);
    click(w(), "BitBtn60");
    EXPECT_EQ(m_messages.texts(),
              std::vector<std::string>{"No program could be started to open " + path});

    m_messages.clear();
    const std::string nowhere = base() + "/no such folder/bands.docx";
    m_save.answer = QString::fromStdString(nowhere);
    // Counted after the failed start, which also asked the launcher. From here on the number must
    // not grow, since a document that was not written must not be opened.
    const auto opened = m_launcher.calls.size();
    click(w(), "BitBtn60");
    EXPECT_EQ(m_messages.texts(), std::vector<std::string>{"Cannot create file " + nowhere + ": the folder " + base()
                                                           + "/no such folder does not exist."});
    EXPECT_EQ(m_launcher.calls.size(), opened);

    // No answer stands for a cancelled save question: nothing is handed to the launcher.
    m_save.answer.reset();
    click(w(), "BitBtn60");
    EXPECT_EQ(m_launcher.calls.size(), opened);
}

TEST_F(YearbookDocuments, TheDesktopsAnswerSaysWhetherADocumentWasOpened)
{
    using Answer = testsupport::StandInOpener::Answer;
    // The blank in the name shows that the path is handed over whole and not cut at the space.
    const std::string path = base() + "/Club Bands.docx";
    const std::string notOpened = "No program could be started to open " + path;
    struct Case { const char* what; Answer answer; std::vector<std::string> texts; };
    // A missing program and one that failed lead to the same message. A program that is still
    // running counts as opened, so nothing is said.
    const Case cases[] = {
        {"no program for .docx", Answer::NoProgram, {notOpened}},
        {"the word processor failed", Answer::ActionFailed, {notOpened}},
        {"the word processor runs", Answer::KeepsRunning, {}},
    };
    m_save.answer = QString::fromStdString(path);
    click(w(), "BitBtn6");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_messages.clear();
        // Made anew in each round and gone at its end, so every click meets only its own case's
        // answer.
        testsupport::StandInOpener opener(c.answer);
        click(w(), "BitBtn60");
        EXPECT_EQ(opener.takeHanded(), path);
        // The document is complete whatever the desktop answered; a failed opening does not undo
        // the write.
        EXPECT_TRUE(testsupport::readDocx(path).opened);
        EXPECT_EQ(m_messages.texts(), c.texts);
    }
}

TEST_F(YearbookDocuments, TheImportPanelsAndTheResultDocumentWorkThroughTheWindow)
{
    // The members file lies outside the organisation's folder, so the import has to follow the
    // folder chosen in the panel.
    testsupport::TempFolder other;
    // Built from the catalogue's own definition, so the file has the columns of a real members
    // list.
    store::Table(other.str(), "MembersList1").createTable(catalogue::findCatalogueEntry("MembersList1")->def);
    testsupport::addRow(other.str(), "MembersList1",
                        {{"MemNo", "7"}, {"OrgName", "Eagles"}, {"MemberName", "Cy Cole"}, {"MemberFirstName", "Cy"},
                         {"MemberLastName", "Cole"}, {"Address1", "3 Hill"}, {"PostalZipCode", "0001"}});
    // The file is let go whole before it is read; that forgets the alias too, so
    // the organisation is named again and the window shown again.
    store::engine().closeAll();
    store::engine().addAlias(catalogue::organisationAlias, folder());
    w().close();
    w().show();

    click(w(), "BitBtn4");
    click(w(), "BitBtn21");
    // The file list is expected to follow this one, so the folder must be set before the file is
    // looked for.
    testsupport::control<ui::FolderList>(w(), "DirectoryListBox1")->setFolder(QString::fromStdString(other.str()));
    auto* files = testsupport::control<ui::FileList>(w(), "FileListBox1");
    // MatchFixedString ignores case unless told otherwise, so the spelling of the file name on
    // disk does not matter.
    const auto found = files->findItems(QStringLiteral("MembersList1.db"), Qt::MatchFixedString);
    ASSERT_EQ(found.size(), 1);
    files->setCurrentItem(found.front());
    click(w(), "BitBtn23");
    EXPECT_EQ(m_messages.texts(), std::vector<std::string>{"File Imported!"});
    EXPECT_EQ(testsupport::control<ui::DataGrid>(w(), "DBGrid3")->rowsShown(), 1);
    // Street and postal code end up in one field, joined by a single blank.
    EXPECT_EQ(column("AddressRegister", "Address"), std::vector<std::string>{"3 Hill 0001"});

    addRow("OldBirdResult", {{"Clubname", "Kestrels"}, {"RaceName", "NATIONAL"}, {"BandNo", "123"},
                             {"Position", 1}, {"Flyer", "Ann"}, {"Velocity", 1500.5}, {"Distance", 500.0},
                             {"RaceDate", "06/01/2026"}, {"LoftNo", 3}, {"BirdNo", 9}});
    click(w(), "BitBtn8");
    EXPECT_EQ(text("Edit10"), "1000");
    const std::string path = base() + "/Results.docx";
    m_save.answer = QString::fromStdString(path);
    click(w(), "BitBtn72");
    const testsupport::ReadDocx doc = testsupport::readDocx(path);
    ASSERT_TRUE(doc.opened);
    // The titles and one bird.
    ASSERT_EQ(doc.tableRows.size(), 2u);
    EXPECT_EQ(doc.tableRows[1], (std::vector<std::string>{"1", "Ann", "123", "1500.50"}));
    // The written document has consumed the imported row, and the grid shows this at once without
    // the list being opened again.
    EXPECT_EQ(rowCount("OldBirdResult"), 0);
    EXPECT_EQ(testsupport::control<ui::DataGrid>(w(), "DBGrid9")->rowsShown(), 0);
    EXPECT_EQ(m_launcher.calls.back().item, path);
}

}
