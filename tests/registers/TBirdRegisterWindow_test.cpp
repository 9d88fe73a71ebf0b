#include "birds_fixture.h"

#include "registers/TBirdRegisterWindow.h"
#include "registers/pigeon_transfer.h"
#include "scripted_messages.h"
#include "ui/messages.h"
#include "ui/data_grid.h"
#include "ui/lookup_list.h"
#include "ui/shared_values.h"
#include "window_test.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>

using testsupport::click;
using testsupport::control;
using Rows = std::vector<std::string>;

namespace {

// The register window of the club "Kestrels", shown as the main option window shows it.
class BirdRegisterWindowTest : public BirdsTest {
protected:
    void TearDown() override
    {
        if (m_window)
            m_window->close();
        m_window.reset();
        BirdsTest::TearDown();
    }

    // Shows the window; its criteria come up first and get `criteria` (default: Accept).
    TBirdRegisterWindow& showWindow(std::function<void(QDialog&)> criteria = {})
    {
        if (!m_window)
            m_window = std::make_unique<TBirdRegisterWindow>();
        modals.then([criteria](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), "NomSpecifyWindow");
            if (criteria)
                criteria(dialog);
            click(dialog, "BitBtn1");
        });
        m_window->show();
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        return *m_window;
    }
    TBirdRegisterWindow& w() { return *m_window; }

    QLineEdit* edit(const char* name) { return control<QLineEdit>(w(), name); }
    QString text(const char* name) { return edit(name)->text(); }
    QWidget* focused() const { return QApplication::focusWidget(); }
    // Keys typed into the field that has the focus, as a user types them.
    void keys(const QString& typed) { QTest::keyClicks(focused(), typed); }
    void enter() { QTest::keyClick(focused(), Qt::Key_Return); }
    // Typed into the field and left by a click in the find field.
    void typeAndLeave(const char* name, const QString& typed)
    {
        edit(name)->setFocus();
        edit(name)->clear();
        QTest::keyClicks(edit(name), typed);
        edit("Edit1")->setFocus();
    }
    // A pick in the member list, as a user makes it.
    void pickMember(const QString& name)
    {
        auto* list = control<ui::LookupList>(w(), "MemberDBLookupComboBox");
        const int at = list->findText(name);
        ASSERT_GE(at, 0) << name.toStdString();
        list->setCurrentIndex(at);
        emit list->activated(at);
    }
    void clickRow(const QString& ring)
    {
        auto* grid = control<ui::DataGrid>(w(), "DBGrid1");
        for (int r = 0; r < grid->rowsShown(); ++r)
            if (grid->cellText(r, 3) == ring) {
                emit grid->clicked(grid->model()->index(r, 3));
                return;
            }
        ADD_FAILURE() << "no row for " << ring.toStdString();
    }
    QString currentRing()
    {
        auto* grid = control<ui::DataGrid>(w(), "DBGrid1");
        return grid->cellText(grid->currentIndex().row(), 3);
    }

    testsupport::ScriptedMessages messages;
    testsupport::ModalScript modals;
    std::unique_ptr<TBirdRegisterWindow> m_window;
};

}

TEST_F(BirdRegisterWindowTest, TheCriteriaComeFirstAndStoreEveryChoiceAtOnce)
{
    showWindow();   // a new organisation: both options empty
    EXPECT_EQ(column("FixList", "RegOption"), Rows{"None"});
    EXPECT_EQ(column("FixList", "RegTOption"), Rows{"TNone"});
    w().close();

    std::vector<Rows> stored;
    showWindow([&](QDialog& criteria) {
        EXPECT_TRUE(control<QRadioButton>(criteria, "RadioButton2")->isChecked());
        EXPECT_TRUE(control<QRadioButton>(criteria, "RadioButton3")->isChecked());
        click(criteria, "RadioButton1");
        click(criteria, "RadioButton4");
        stored.push_back(column("FixList", "RegOption"));
        stored.push_back(column("FixList", "RegTOption"));
    });
    EXPECT_EQ(stored, (std::vector<Rows>{{"Only"}, {"TOnly"}}));
    w().close();

    // A value that is none of the choices selects nothing and stays.
    store::Table fixList(folder(), "FixList");
    fixList.open();
    fixList.edit();
    fixList.setString("RegOption", "All");
    fixList.post();
    showWindow([&](QDialog& criteria) {
        EXPECT_FALSE(control<QRadioButton>(criteria, "RadioButton1")->isChecked());
        EXPECT_FALSE(control<QRadioButton>(criteria, "RadioButton2")->isChecked());
        EXPECT_TRUE(control<QRadioButton>(criteria, "RadioButton4")->isChecked());
    });
    EXPECT_EQ(column("FixList", "RegOption"), Rows{"All"});
    EXPECT_TRUE(messages.none());
}

TEST_F(BirdRegisterWindowTest, EnterStepsThroughTheFieldsAndAddsARunOfRings)
{
    showWindow();
    EXPECT_FALSE(control(w(), "PideXXPanel")->isVisible());
    EXPECT_TRUE(control<QRadioButton>(w(), "RadioButton1")->isChecked());
    ASSERT_EQ(focused(), edit("MemNoEdit"));
    keys("12");
    enter();
    ASSERT_EQ(focused(), edit("LetEdit"));
    keys("za");
    enter();
    EXPECT_EQ(text("LetEdit"), "ZA");
    keys("2026");   // the year moves on at 4
    ASSERT_EQ(focused(), edit("RingEdit"));
    keys("0099");
    enter();
    keys("c");      // the sex in capitals, moving on at 1
    EXPECT_EQ(text("SexEdit"), "C");
    ASSERT_EQ(focused(), edit("ColorEdit"));
    keys("bb");
    enter();
    ASSERT_EQ(focused(), control(w(), "AddBitBtn"));
    EXPECT_EQ(text("ColorEdit"), "BB");
    enter();
    EXPECT_EQ(text("RingEdit"), "0100");
    EXPECT_EQ(focused(), edit("MemNoEdit"));

    for (int i = 0; i < 7; ++i)   // member, letters, year, ring, sex, colour, then Add
        enter();
    EXPECT_TRUE(messages.none());
    EXPECT_EQ(rowsOf("BirdRegister", {"MemNo", "Letters", "Year", "RingNo", "Sex", "Colour", "MemberName"}),
              (Rows{"MemNo=12 Letters=ZA Year=2026 RingNo=0099 Sex=C Colour=BB MemberName=Jan Smit",
                    "MemNo=12 Letters=ZA Year=2026 RingNo=0100 Sex=C Colour=BB MemberName=Jan Smit"}));
    EXPECT_EQ(text("RingEdit"), "0101");
    EXPECT_EQ(currentRing(), "0100");   // nothing at or after 0101: the last row

    // A ring on file: the message, and the grid on it with the focus back on the member.
    edit("RingEdit")->setText("0099");
    click(w(), "AddBitBtn");
    EXPECT_EQ(messages.texts(), Rows{"Bird already registered for Member/Flyer"});
    EXPECT_EQ(currentRing(), "0099");
    EXPECT_EQ(focused(), edit("MemNoEdit"));

    // A changed member number empties the ring.
    edit("MemNoEdit")->setText("21");
    EXPECT_EQ(text("RingEdit"), "");
}

TEST_F(BirdRegisterWindowTest, TheBirdGoesToTheMemberInTheFieldChosenByNumberOrFromTheList)
{
    addBird("12", "ZA", "2026", "1");
    addBird("21", "ZA", "2026", "5");
    addMember("15", "Koos", "Kok");   // no birds yet
    showWindow();

    // From the list: the number, the member's first bird and on to the letters.
    auto* list = control<ui::LookupList>(w(), "MemberDBLookupComboBox");
    pickMember(QStringLiteral("Piet Botha"));
    EXPECT_EQ(text("MemNoEdit"), "21");
    EXPECT_EQ(control<QLabel>(w(), "Label12")->text(), "Piet Botha");
    EXPECT_EQ(currentRing(), "5");
    EXPECT_EQ(focused(), edit("LetEdit"));

    // A number typed that the register lacks: on to the list; an Add under it is refused.
    typeAndLeave("MemNoEdit", "99");
    EXPECT_EQ(focused(), list);
    for (const auto& [name, value] : {std::pair{"LetEdit", "ZA"}, {"YearEdit", "2026"}, {"RingEdit", "7"}})
        edit(name)->setText(QLatin1String(value));
    click(w(), "AddBitBtn");
    EXPECT_EQ(messages.texts(), Rows{registers::unknownMemberText});
    EXPECT_EQ(focused(), list);
    EXPECT_EQ(rowCount("BirdRegister"), 2);

    // A number typed that the register has: that member's first bird.
    typeAndLeave("MemNoEdit", "12");
    EXPECT_EQ(currentRing(), "1");
    EXPECT_EQ(control<QLabel>(w(), "Label12")->text(), "Jan Smit");
    // A member without birds: the grid on the next bird, the name the member's own.
    typeAndLeave("MemNoEdit", "15");
    EXPECT_EQ(currentRing(), "5");
    EXPECT_EQ(control<QLabel>(w(), "Label12")->text(), "Koos Kok");

    // A click on another member's bird shows that member: the next bird is filed under it.
    pickMember(QStringLiteral("Piet Botha"));
    clickRow("1");
    EXPECT_EQ(text("MemNoEdit"), "12");
    EXPECT_EQ(focused(), edit("MemNoEdit"));
    edit("RingEdit")->setText("2");
    messages.clear();
    click(w(), "AddBitBtn");
    EXPECT_TRUE(messages.none());
    EXPECT_EQ(members("BirdRegister"), (Rows{"12 Jan Smit", "12 Jan Smit", "21 Piet Botha"}));
}

// A pick in the list leaves the last bird's letters selected, as a Tab does, so
// that the letters typed replace them.
TEST_F(BirdRegisterWindowTest, APickInTheMemberListLeavesTheLettersToBeTypedOver)
{
    addBird("12", "ZA", "2026", "1");
    showWindow();
    clickRow("1");   // the fields hold that bird
    auto* list = control<ui::LookupList>(w(), "MemberDBLookupComboBox");
    list->setFocus();
    QTest::keyClicks(list, "Piet");
    ASSERT_EQ(text("MemNoEdit"), "21");
    ASSERT_EQ(focused(), edit("LetEdit"));
    ASSERT_EQ(text("LetEdit"), "ZA");
    keys("ZA");
    EXPECT_EQ(text("LetEdit"), "ZA");
}

// A box on screen takes the focus while it is up and gives it back as it goes.
class FocusTakingBoxes final : public ui::Messages {
public:
    explicit FocusTakingBoxes(ui::Messages& recorder) : m_recorder(recorder), m_previous(ui::setMessages(this)) {}
    ~FocusTakingBoxes() override { ui::setMessages(m_previous); }
    void info(const QString& text) override { boxed([&] { m_recorder.info(text); }); }
    bool confirm(const QString& text) override
    {
        bool yes = false;
        boxed([&] { yes = m_recorder.confirm(text); });
        return yes;
    }
    void error(const QString& title, const QString& text) override
    {
        boxed([&] { m_recorder.error(title, text); });
    }

private:
    void boxed(const std::function<void()>& shown)
    {
        QWidget* had = QApplication::focusWidget();
        if (had)
            had->clearFocus();
        shown();
        if (had)
            had->setFocus();
    }
    ui::Messages& m_recorder;
    ui::Messages* m_previous;
};

TEST_F(BirdRegisterWindowTest, ASexOtherThanCOrHIsToldOnceAndKeepsTheFocus)
{
    FocusTakingBoxes boxes(messages);
    showWindow();
    edit("SexEdit")->setFocus();
    keys("x");   // steps on by itself at one character
    EXPECT_EQ(messages.texts(), Rows{"Sex can only be C or H!"});
    EXPECT_EQ(focused(), edit("SexEdit"));
    // Left again with the same letter: the focus stays, without another box.
    messages.clear();
    control(w(), "DBGrid1")->setFocus();
    enter();
    EXPECT_TRUE(messages.none());
    EXPECT_EQ(focused(), edit("SexEdit"));
    // A letter typed anew is checked anew.
    edit("SexEdit")->selectAll();
    keys("q");
    EXPECT_EQ(messages.texts(), Rows{"Sex can only be C or H!"});
    edit("SexEdit")->selectAll();
    keys("h");
    EXPECT_EQ(text("SexEdit"), "H");
    EXPECT_EQ(focused(), edit("ColorEdit"));
}

TEST_F(BirdRegisterWindowTest, AClickedBirdIsChangedAndStaysSelectedForTheNextChange)
{
    addBird("12", "ZA", "2026", "100", "C", "BB");
    addBird("12", "ZA", "2026", "200", "H", "RC");
    addRaceOf("Settled", "Y", {bird("12", "ZA", "2026", "100", "C", "BB")});
    showWindow();

    click(w(), "BitBtn1");   // nothing clicked yet
    EXPECT_EQ(messages.texts(), Rows{"First pick the Bird in the Register!"});
    messages.clear();

    clickRow("100");
    EXPECT_EQ(text("RingEdit"), "100");
    EXPECT_EQ(text("SexEdit"), "C");
    EXPECT_EQ(text("ColorEdit"), "BB");
    EXPECT_EQ(control<QLabel>(w(), "Label12")->text(), "Jan Smit");
    edit("RingEdit")->setText("101");
    click(w(), "BitBtn1");
    edit("ColorEdit")->setText("BBP");
    click(w(), "BitBtn1");
    EXPECT_TRUE(messages.none());
    EXPECT_EQ(rowsOf("Settled", {"RingNo", "BirdColour"}), Rows{"RingNo=101 BirdColour=BBP"});
    EXPECT_EQ(rowsOf("BirdRegister", {"RingNo", "Colour"}), (Rows{"RingNo=101 Colour=BBP", "RingNo=200 Colour=RC"}));
}

TEST_F(BirdRegisterWindowTest, CodeOnlyFindAndDelete)
{
    for (const char* ring : {"1", "115", "130"})
        addBird("12", "ZA", "2026", ring);
    showWindow();

    edit("Edit3")->setText("12");
    edit("Edit4")->setText("21");
    click(w(), "BitBtn5");
    EXPECT_EQ(messages.texts(), Rows{"Member Code only changed in Bird Register"});
    EXPECT_EQ(members("BirdRegister"), (Rows{"21 Jan Smit", "21 Jan Smit", "21 Jan Smit"}));

    edit("Edit1")->setText("12");
    EXPECT_TRUE(control<QRadioButton>(w(), "RadioButton2")->isChecked());
    EXPECT_EQ(currentRing(), "130");

    edit("Edit1")->setText("115");
    click(w(), "DeleteBitBtn");
    EXPECT_EQ(column("BirdRegister", "RingNo"), (Rows{"1", "130"}));
    EXPECT_EQ(text("RingEdit"), "130");   // the following bird, now the selection
    click(w(), "RadioButton1");
    EXPECT_EQ(currentRing(), "130");
}

TEST_F(BirdRegisterWindowTest, TheTransferPanelPassesTheSelectedMembersBirds)
{
    ui::shared().baseFolder = base();
    addBird("12", "ZA", "2026", "1");
    showWindow();
    auto* panel = control(w(), "PideXXPanel");
    click(w(), "BitBtn2");
    EXPECT_TRUE(panel->isVisible());
    click(w(), "BitBtn3");
    EXPECT_EQ(messages.texts(), Rows{"PirdeXX not found at c:\\program files\\benzing\\pideXX"});
    EXPECT_FALSE(panel->isVisible());

    const std::string pide = registers::pideFolder(base());
    std::filesystem::create_directories(pide);
    store::TableDef def{"Pigeons", {}, {{"", "CountryCode;YearX;ClubCode;Number", true, true, false, "", false}}};
    for (const char* field : {"CountryCode", "YearX", "ClubCode", "Number", "Sex", "Colour", "Device", "FancierNumber"})
        def.fields.push_back({field, store::FieldType::String, 20});
    store::Table(pide, "Pigeons").createTable(def);
    click(w(), "BitBtn2");
    clickRow("1");
    edit("Edit2")->setText("x");
    messages.clear();
    click(w(), "BitBtn3");
    EXPECT_EQ(messages.texts(), Rows{"'x' is not a valid integer value"});
    EXPECT_TRUE(panel->isVisible());
    edit("Edit2")->setText("77");
    messages.clear();
    click(w(), "BitBtn3");
    EXPECT_EQ(messages.texts(), Rows{"1 Birds passed to PideXX"});
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(testsupport::column(pide, "Pigeons", "FancierNumber"), Rows{"77"});
}

TEST_F(BirdRegisterWindowTest, ClosingWithAFieldBeingTypedSaysNothing)
{
    showWindow();
    edit("MemNoEdit")->setFocus();
    keys("99");
    click(w(), "CompleteBitBtn");
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(messages.none());
}
