// The league viewer driven by its controls, with its two prints rendered headless.
#include "league_fixture.h"

#include "league/TRedevClubWindow.h"
#include "league/league_rules.h"
#include "report/previewer.h"
#include "scripted_messages.h"
#include "store/table.h"
#include "ui/aqua_focus.h"
#include "ui/data_grid.h"
#include "ui/panel_stack.h"
#include "window_test.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using testsupport::click;
using testsupport::type;

class ViewerTest : public LeagueTest {
protected:
    void SetUp() override
    {
        // The base comes first because the window is built on its folder; TearDown goes the other
        // way, so the window is gone before the folder's fixture is.
        LeagueTest::SetUp();
        m_viewer = std::make_unique<TRedevClubWindow>(folder());
    }
    void TearDown() override
    {
        m_viewer.reset();
        LeagueTest::TearDown();
    }

    TRedevClubWindow& viewer() { return *m_viewer; }
    void open() { showRedevClubWindow(viewer()); }
    QString frontPanel() { return viewer().PanelPlace->front()->objectName(); }
    QString frontGrid() { return viewer().GridPlace->front()->objectName(); }
    // Emits the grid's own signal for column 0 of the row, so no mouse position has to be worked
    // out. The row must exist in the model.
    void clickRow(ui::DataGrid* grid, int row) { emit grid->clicked(grid->model()->index(row, 0)); }
    QStringList column(ui::DataGrid* grid, int column)
    {
        QStringList texts;
        for (int row = 0; row < grid->rowsShown(); ++row)
            texts << grid->cellText(row, column);
        return texts;
    }
    const report::RenderedReport& printed() { return m_recorder.last(); }

    // Birds "1" to "n" with one short performance each, "1" the best.
    void shortLeague(int birds)
    {
        // The lowest coefficient ranks first: bird 1 gets 10, bird 2 gets 20 and so on.
        for (int i = 1; i <= birds; ++i)
            addPerformance("RedevShort", std::to_string(i), "R1", 10.0 * i);
        runStep("");
    }
    void sevenShortPerformances()
    {
        // The values are out of order so that sorting shows. The race name takes the whole part,
        // so 20.004 becomes race R20, and its fraction tests the rounding.
        for (double c : {70.0, 10.0, 60.0, 20.004, 50.0, 30.0, 40.0})
            addPerformance("RedevShort", "1", "R" + std::to_string(int(c)), c, "", 250);
        runStep("");
    }

    testsupport::ScriptedMessages m_messages;
    report::RecordingPreviewer m_recorder;
    // Declared after m_recorder because it is made from it; members are destroyed in reverse, so
    // the recorder outlives it.
    report::ScopedPreviewer m_previewer{m_recorder};
    std::unique_ptr<TRedevClubWindow> m_viewer;
};

TEST_F(ViewerTest, OpensOnTheShortLeagueWhateverWasShownLast)
{
    open();
    EXPECT_EQ(viewer().objectName(), "RedevClubWindow");
    EXPECT_EQ(viewer().windowTitle(), "RedevClubWindow");
    EXPECT_EQ(viewer().Label1->text(), "REDEV Inter Club League");
    // Leaves the long league chosen and the rules panel in front, so that opening again has
    // something to undo.
    click(viewer(), "BitBtn3");
    click(viewer(), "BitBtn10");
    viewer().close();

    open();
    EXPECT_EQ(frontPanel(), "Panel1");
    EXPECT_EQ(frontGrid(), "DBGrid1");
    EXPECT_EQ(viewer().Label4->text(), "Short Distance");
    EXPECT_EQ(viewer().Label5->text(), "Short");
    // Label5 carries the short code of the league shown as hidden text, which is why the tests
    // read it although the user can't see it.
    EXPECT_FALSE(viewer().Label5->isVisible());
}

TEST_F(ViewerTest, EachButtonShowsItsLeague)
{
    // Each category gets a different bird, so the ring in the first row tells which table a grid
    // shows. In All Distances bird 1 leads with 10 against 40 and 50.
    addPerformance("RedevMiddle", "2", "R1", 40);
    addPerformance("RedevLong", "3", "R1", 50);
    shortLeague(1);
    open();
    struct Case {
        const char* button;
        const char* grid;
        const char* title;
        const char* code;
        const char* ring;
    };
    // The short league comes last because it is already in front after opening; clicked first, its
    // button could do nothing and still pass.
    const Case cases[] = {
        {"BitBtn2", "DBGrid3", "Middel Distance", "Mid", "2"},
        {"BitBtn3", "DBGrid4", "Long Distance", "Long", "3"},
        {"BitBtn4", "DBGrid5", "All Distances", "All", "1"},
        {"BitBtn1", "DBGrid1", "Short Distance", "Short", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        click(viewer(), c.button);
        EXPECT_EQ(frontGrid(), c.grid);
        EXPECT_EQ(viewer().Label4->text(), c.title);
        EXPECT_EQ(viewer().Label5->text(), c.code);
        auto* grid = testsupport::control<ui::DataGrid>(viewer(), c.grid);
        EXPECT_EQ(grid->cellText(0, 3), c.ring);
    }
    auto* grid = viewer().DBGrid1;
    QStringList titles;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        titles << grid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"MemberName", "Year", "Letters", "RingNo", "Sex", "Times", "Co-Eff"}));
    EXPECT_EQ(grid->model()->index(0, 5).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    EXPECT_EQ(grid->cellText(0, 5), "1");
    EXPECT_TRUE(m_messages.none());
}

TEST_F(ViewerTest, ClickingABirdShowsItsPerformances)
{
    sevenShortPerformances();
    // Coefficient 5 is lower than all the short ones, so this race must lead the All Distances
    // list.
    addPerformance("RedevMiddle", "1", "R300", 5, "", 350);
    runStep("");
    open();

    clickRow(viewer().DBGrid1, 0);
    EXPECT_EQ(frontPanel(), "Panel2");
    // 20.004 is shown as "20": the list works with two decimals.
    EXPECT_EQ(column(viewer().DBGrid2, 5), (QStringList{"10", "20", "30", "40", "50", "60", "70"}));
    EXPECT_EQ(column(viewer().DBGrid2, 7).front(), "R10");
    click(viewer(), "BitBtn7");
    EXPECT_EQ(frontPanel(), "Panel1");

    click(viewer(), "BitBtn4");
    clickRow(viewer().DBGrid5, 0);
    EXPECT_EQ(frontPanel(), "Panel2");
    // At most two performances per category are listed, lowest first: R300 with 5 from Middle,
    // then R10 and R20 from Short. The other five short ones stay out.
    EXPECT_EQ(column(viewer().DBGrid2, 7), (QStringList{"R300", "R10", "R20"}));
    EXPECT_TRUE(m_messages.none());
}

TEST_F(ViewerTest, TheTablesAreReadAgainWhenTheWindowBecomesActive)
{
    shortLeague(1);
    open();
    ASSERT_EQ(viewer().DBGrid1->rowsShown(), 1);
    addPerformance("RedevShort", "2", "R1", 5);
    runStep("");   // as the points engine would, while the viewer is open
    // The event is sent directly, so the test does not depend on a desktop really giving the
    // window the focus. Bird 2 with 5 must then stand above bird 1 with 10.
    QEvent activated(QEvent::WindowActivate);
    QApplication::sendEvent(&viewer(), &activated);
    EXPECT_EQ(column(viewer().DBGrid1, 3), (QStringList{"2", "1"}));
}

TEST_F(ViewerTest, TheBirdSummaryPrintsTheFirstBirdsWithRunningPositions)
{
    shortLeague(10);
    // Added last on purpose: were ties left in the order of entry, bird 0 would come after bird 3.
    addPerformance("RedevShort", "0", "R1", 30);   // ties with bird 3: ring order
    runStep("");
    open();
    struct Case {
        const char* positions;
        QStringList rings;
    };
    // Asking for 3 cuts through the tie at 30: bird 0 is in and bird 3 is out. Asking for 20 gives
    // just the 11 birds there are, and 0 gives a page with its title and no rows.
    const Case cases[] = {
        {"3", {"2024 ZA 1", "2024 ZA 2", "2024 ZA 0"}},
        {"20", {"2024 ZA 1", "2024 ZA 2", "2024 ZA 0", "2024 ZA 3", "2024 ZA 4", "2024 ZA 5", "2024 ZA 6",
                "2024 ZA 7", "2024 ZA 8", "2024 ZA 9", "2024 ZA 10"}},
        {"0", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.positions);
        click(viewer(), "BitBtn6");
        EXPECT_EQ(frontPanel(), "Panel3");
        type(viewer(), "Edit1", c.positions);
        click(viewer(), "BitBtn9");
        EXPECT_EQ(frontPanel(), "Panel1");
        const auto& r = printed();
        EXPECT_EQ(r.pageCount(), 1);
        EXPECT_EQ(r.texts("TitleLabel"), QStringList{"Redev Inter Club League - Short Distance"});
        EXPECT_EQ(r.texts("RingText"), c.rings);
        QStringList positions;
        // Positions run on through a tie, so birds 0 and 3 are printed as 3 and 4 rather than
        // sharing a place.
        for (int i = 1; i <= c.rings.size(); ++i)
            positions << QString::number(i);
        EXPECT_EQ(r.texts("PosText"), positions);
    }
    // This is still the report for 0 positions, so the captions are shown to print without any
    // bird.
    const auto& r = printed();
    for (const auto& [name, caption] : {std::pair{"PosCaption", "Pos"}, {"NameCaption", "Member Name"},
                                        {"RingCaption", "Ring/Band No"}, {"SexCaption", "Sex"},
                                        {"TimesCaption", "Times"}, {"CoEffCaption", "Co-Eff"}})
        EXPECT_EQ(r.texts(name), QStringList{caption});

    click(viewer(), "BitBtn4");
    click(viewer(), "BitBtn6");
    type(viewer(), "Edit1", "1");
    click(viewer(), "BitBtn9");
    EXPECT_EQ(printed().texts("TitleLabel"), QStringList{"Redev Inter Club League - All Distances"});
    EXPECT_EQ(printed().texts("NameText"), QStringList{"J Smith"});
    EXPECT_EQ(printed().texts("SexText"), QStringList{"C"});
    EXPECT_EQ(printed().texts("TimesText"), QStringList{"1"});
    EXPECT_EQ(printed().texts("CoEffText"), QStringList{"10"});
    // Three reports from the cases and one for All Distances: each click on BitBtn9 prints once.
    EXPECT_EQ(m_recorder.reports().size(), 4u);
    EXPECT_TRUE(m_messages.none());
}

TEST_F(ViewerTest, APositionCountThatIsNoWholeNumberIsRefusedBeforeAnythingChanges)
{
    sevenShortPerformances();
    open();
    // Fills RedevTemp with the bird's 7 performances, so the count at the end can show that the
    // refusal left them alone.
    clickRow(viewer().DBGrid1, 0);
    click(viewer(), "BitBtn6");
    type(viewer(), "Edit1", "3x");
    click(viewer(), "BitBtn9");
    // The number is checked before the panel changes or a report is made, so the user stays on
    // Panel3 and can correct the entry.
    EXPECT_EQ(m_messages.texts(), std::vector<std::string>{"'3x' is not a valid integer value"});
    EXPECT_EQ(frontPanel(), "Panel3");
    EXPECT_TRUE(m_recorder.reports().empty());
    EXPECT_EQ(rowCount("RedevTemp"), 7);
}

TEST_F(ViewerTest, TheNominationFormKeepsTheBestPerformancesOfTheCategoryShown)
{
    // This row fills the form's fields: the club name goes to Edit2, the secretary to Edit6, and
    // the secretary with the telephone number to Edit4.
    addRow("FixList", {{"OrgName", "Kestrels RPC"}, {"RaceSec", "P Secretary"}, {"SecTel", "012 345"}});
    sevenShortPerformances();
    open();
    clickRow(viewer().DBGrid1, 0);
    click(viewer(), "BitBtn5");
    EXPECT_EQ(frontPanel(), "Panel4");
    EXPECT_EQ(viewer().Edit2->text(), "Kestrels RPC");
    EXPECT_EQ(viewer().Edit6->text(), "P Secretary");
    EXPECT_EQ(viewer().Edit4->text(), "P Secretary 012 345");
    type(viewer(), "Edit5", "A Chairman");
    click(viewer(), "BitBtn11");

    EXPECT_EQ(frontPanel(), "Panel2");
    // The five best are kept: (10 + 20 + 30 + 40 + 50) / 5 = 30.00. The rows for 60 and 70 are
    // removed from RedevTemp itself, so its count falls from 7 to 5.
    EXPECT_EQ(viewer().Label14->text(), "30.00");
    EXPECT_EQ(rowCount("RedevTemp"), 5);
    const auto& r = printed();
    const std::pair<const char*, const char*> once[] = {
        {"TitleLabel", "REDEV Best Club Pigeon of the Year"},
        {"CategoryLabel", "Category A (100 - 400 km)"},
        {"RacesLabel", "Short Distance (5 Races)"},
        {"ClubLabel", "Club:  Kestrels RPC"},
        {"ContactLabel", "Contact:  P Secretary 012 345"},
        {"OwnerLabel", "Owner:  J Smith   2024 ZA 1 Cock"},
        {"AverageCaption", "Bird Average:"},
        {"AverageLabel", "30.00"},
        {"DateCaption", "Date"},
        {"DistanceCaption", "Distance"},
        {"PigeonsCaption", "Pigeons Competed"},
        {"PositionCaption", "Position"},
        {"CoEffCaption", "Co-efficient"},
        {"CertifiedLabel", "Certified as Correct"},
        {"ChairmanCaption", "Chairman Signature"},
        {"ChairmanName", "A Chairman"},
        {"ChairmanDate", "Date: ................."},
        {"SecretaryCaption", "Race Secretary Signature"},
        {"SecretaryName", "P Secretary"},
        {"SecretaryDate", "Date: ................."},
    };
    // Comparing with a list of one text also checks that each item is printed exactly once.
    for (const auto& [name, text] : once)
        EXPECT_EQ(r.texts(name), QStringList{text}) << name;
    EXPECT_EQ(r.texts("CoEffText"), (QStringList{"10", "20", "30", "40", "50"}));
    EXPECT_EQ(r.texts("DistanceText"), QStringList(5, "250"));
    EXPECT_EQ(r.texts("DateText"), QStringList(5, "04/11/2026"));
    EXPECT_TRUE(m_messages.none());
}

TEST_F(ViewerTest, EachCategoryKeepsItsOwnNumberOnTheForm)
{
    // The race names differ between the categories, so no performance here is a double of another
    // and the limits alone decide what is kept.
    for (double c : {10, 20, 30, 40, 50})
        addPerformance("RedevMiddle", "1", "M" + std::to_string(int(c)), c);
    for (double c : {1, 2, 3})
        addPerformance("RedevLong", "1", "L" + std::to_string(int(c)), c);
    addPerformance("RedevShort", "1", "S9", 9);
    runStep("");
    open();
    struct Case {
        const char* button;
        ui::DataGrid* grid;
        QStringList kept;
        const char* races;
        const char* average;
    };
    // Middle keeps 4 of its 5: (10 + 20 + 30 + 40) / 4 = 25.00. All Distances keeps two per
    // category, but Short has just one, so the sum 1 + 2 + 9 + 10 + 20 = 42 is divided by the 5
    // kept, not by 6, and gives 8.40.
    const Case cases[] = {
        {"BitBtn2", viewer().DBGrid3, {"10", "20", "30", "40"}, "Middle Distance (4 Races)", "25.00"},
        {"BitBtn4", viewer().DBGrid5, {"1", "2", "9", "10", "20"}, "All Distances (2 Races per Category)", "8.40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        click(viewer(), c.button);
        clickRow(c.grid, 0);
        click(viewer(), "BitBtn5");
        click(viewer(), "BitBtn11");
        EXPECT_EQ(printed().texts("CoEffText"), c.kept);
        EXPECT_EQ(printed().texts("RacesLabel"), QStringList{c.races});
        EXPECT_EQ(printed().texts("AverageLabel"), QStringList{c.average});
    }
}

TEST_F(ViewerTest, AFormWithoutPerformancesHasNoAverage)
{
    open();
    // No bird was clicked, so there is nothing to average. The form must still print, with an
    // empty average and owner instead of a division by zero.
    click(viewer(), "BitBtn5");
    click(viewer(), "BitBtn11");
    const auto& r = printed();
    EXPECT_EQ(r.texts("AverageLabel"), QStringList{""});
    EXPECT_EQ(r.texts("OwnerLabel"), QStringList{"Owner:  "});
    EXPECT_TRUE(r.texts("CoEffText").isEmpty());
    EXPECT_EQ(r.texts("CertifiedLabel"), QStringList{"Certified as Correct"});
    EXPECT_TRUE(m_messages.none());
}

TEST_F(ViewerTest, OnlyTheTypedFieldsTurnAqua)
{
    open();
    // Sends the focus event straight to the field and reports whether its background turned aqua,
    // so the field need not be visible or really hold the focus.
    auto focus = [](QWidget* field) {
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(field, &in);
        return field->palette().color(QPalette::Base) == ui::aqua();
    };
    for (QLineEdit* edit : {viewer().Edit1, viewer().Edit2, viewer().Edit5, viewer().Edit6})
        EXPECT_TRUE(focus(edit)) << edit->objectName().toStdString();
    // Edit4 is filled from the secretary's name and telephone number, so it must keep its usual
    // colour.
    EXPECT_FALSE(focus(viewer().Edit4));
}

TEST_F(ViewerTest, TheRulesComeUpAndGoBack)
{
    open();
    click(viewer(), "BitBtn10");
    EXPECT_EQ(frontPanel(), "Panel5");
    EXPECT_EQ(viewer().Label8->text(), "Rules for REDEV Inter Club League");
    const QStringList lines = viewer().Memo1->toPlainText().split('\n');
    EXPECT_EQ(league::leagueRules().size(), 14u);
    // 14 items, 13 blank lines between them and one extra line make 28.
    EXPECT_EQ(lines.size(), 28);   // 14 items, blank lines between, one item over two lines
    EXPECT_EQ(lines.front(), "This is a competition on Club level only and are based on the Olimpiade Co-efficient rules.");
    EXPECT_EQ(lines[23], "results to REDEV");
    EXPECT_EQ(lines.back(), "These rules will be finalised in later releases of Pavorin.");
    click(viewer(), "BitBtn12");
    EXPECT_EQ(frontPanel(), "Panel1");
}
