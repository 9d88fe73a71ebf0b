/*
 * Runs the scheme menu: a click on a row of the scheme register is sorted by the scheme's kind and
 * either opens a further panel or builds the points sheet and shows its report. The panels lead on
 * to the count lists, the UPR lists or the award window. Choices travel to the other windows
 * through their flag labels and through `ui::shared()`, so these are set before a report's
 * FormShow runs. FormShow opens the register and FormClose closes it; between them the handlers
 * read the register's current row.
 */
#include "TSchemeMenuWindow.h"

#include "TBestBird1Window.h"
#include "TBestBirdWindow.h"
#include "TCUDataWindow.h"
#include "TSchemeNorWindow.h"
#include "TUPRResultWindow.h"
#include "points_sheet.h"
#include "results/TTextWindow.h"
#include "scheme_result_choice.h"
#include "store/bound_table.h"
#include "ui/button_label.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/data_source.h"
#include "ui/flag_label.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/panel_stack.h"
#include "ui/saved_cursor.h"
#include "ui/shared_values.h"
#include "ui/window_registry.h"
#include "upr_lists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using schemes::BestBirdSource;
using results::SchemePageKind;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// One table serves both directions: CountButtonClick writes Label28 through it and
// CalcSBitBtnClick reads it back, so the two cannot disagree on the texts.
const ui::FlagText<BestBirdSource> sourceTexts[] = {{BestBirdSource::Bird, "Bird"}, {BestBirdSource::Flyer, "Flyer"}};

// The export window's flag for the page it is to write.
QString pageKindText(SchemePageKind kind)
{
    switch (kind) {
    case SchemePageKind::Points:
        return QStringLiteral("SchemeNor");
    case SchemePageKind::BestBirds:
        return QStringLiteral("BestBird1");
    case SchemePageKind::BirdAverage:
        return QStringLiteral("Best1");
    case SchemePageKind::None:
        break;
    }
    return {};
}

// One label per item in the layout's panel, each picking its category.
template <std::size_t N, class Pick>
std::vector<ui::ButtonLabel*> categoryLabels(QBoxLayout& layout, const std::array<schemes::CategoryItem, N>& items,
                                             Pick pick)
{
    QWidget* panel = layout.parentWidget();
    std::vector<ui::ButtonLabel*> labels;
    for (const schemes::CategoryItem& item : items) {
        auto* label = ui::named<ui::ButtonLabel>(panel, item.object, QString::fromUtf8(item.caption));
        layout.addWidget(label);
        labels.push_back(label);
        // The handler outlives the loop, so it keeps a copy of the text pointer; the text itself
        // must live as long as the label.
        const char* category = item.category;
        QObject::connect(label, &ui::ButtonLabel::clicked, panel, ui::guard([pick, category] { pick(category); }));
    }
    return labels;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = ui::named<QPushButton>(parent, name, QString::fromUtf8(caption));
    // Push buttons in a dialog are auto-default in Qt, so without this Enter in the count edit
    // could press one of them.
    b->setAutoDefault(false);
    return b;
}

}

// Builds the controls only; the register is opened in FormShow. The order matters: m_panels must
// exist before the builders that put panels into it, and Panel4 and Panel5 must be built before
// they are added to the layouts.
TSchemeMenuWindow::TSchemeMenuWindow(std::string database, QWidget* parent)
    : ui::FormDialog(parent), m_database(std::move(database))
{
    setObjectName(QStringLiteral("SchemeMenuWindow"));
    setWindowTitle(QStringLiteral("Schemes and Competitions"));

    auto* layout = new QVBoxLayout(this);
    Label1 = ui::named<QLabel>(this, "Label1", QStringLiteral("Schemes and Competitions"));
    ui::setTitleFont(*Label1);
    layout->addWidget(Label1);
    m_panels = ui::named<ui::PanelStack>(this, "Panels");
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_panels, 1);
    layout->addLayout(middle, 1);
    buildCountPanel();
    middle->addWidget(Panel4);
    buildAwardPanel();
    buildCategoryPanels();
    buildListPanels();
    buildOptions();
    layout->addWidget(Panel5);

    Label77 = new ui::FlagLabel(QStringLiteral("Label77"), this);
    // The two builders are run by the panels' buttons and items, never pressed.
    CalcSBitBtn = button(this, "CalcSBitBtn", "CalcSBitBtn");
    UrpBitBtn = button(this, "UrpBitBtn", "UrpBitBtn");
    CalcSBitBtn->hide();
    UrpBitBtn->hide();
}

TSchemeMenuWindow::~TSchemeMenuWindow() = default;

void TSchemeMenuWindow::buildListPanels()
{
    Panel2 = ui::named<QWidget>(m_panels, "Panel2");
    auto* list = new QVBoxLayout(Panel2);
    Label2 = ui::named<QLabel>(Panel2, "Label2", QStringLiteral("Select the Scheme to Show/Print"));
    m_schemeSource = new ui::DataSource(m_schemes, this);
    SchemeDBGrid = ui::named<ui::DataGrid>(Panel2, "SchemeDBGrid");
    SchemeDBGrid->bind(m_schemeSource, {{"SchemeName", {}}});
    SchemeDBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->addWidget(Label2);
    list->addWidget(SchemeDBGrid, 1);
    m_panels->addPanel(Panel2);
    // The handler is not told which row was clicked; it reads the register's current row through
    // currentScheme.
    connect(SchemeDBGrid, &ui::DataGrid::cellClicked, this, ui::guard([this] { SchemeDBGridCellClick(); }));
}

void TSchemeMenuWindow::buildCountPanel()
{
    // Beside the scheme list, not over it: the list's rows stay in sight and can
    // still be clicked while the count waits.
    Panel4 = ui::named<QWidget>(this, "Panel4");
    Panel4->hide();
    auto* count = new QVBoxLayout(Panel4);
    Label9 = ui::named<QLabel>(Panel4, "Label9", QStringLiteral("Enter number of items to print"));
    Edit1 = ui::named<QLineEdit>(Panel4, "Edit1");
    Label28 = new ui::FlagLabel(QStringLiteral("Label28"), Panel4);
    BitBtn3 = button(Panel4, "BitBtn3", "Normal - Bird Only");
    BitBtn28 = button(Panel4, "BitBtn28", "Specific Member/Flyer");
    for (QWidget* w : std::initializer_list<QWidget*>{Label9, Edit1, BitBtn3, BitBtn28})
        count->addWidget(w);
    count->addStretch();
    connect(BitBtn3, &QPushButton::clicked, this, ui::guard([this] { CountButtonClick(BestBirdSource::Bird); }));
    connect(BitBtn28, &QPushButton::clicked, this, ui::guard([this] { CountButtonClick(BestBirdSource::Flyer); }));
}

void TSchemeMenuWindow::buildAwardPanel()
{
    Panel6 = ui::named<QWidget>(m_panels, "Panel6");
    auto* grid = new QGridLayout(Panel6);
    Label19 = ui::named<QLabel>(Panel6, "Label19", QStringLiteral("CRPU Awards"));
    grid->addWidget(Label19, 0, 0, 1, 5);
    const char* distances[] = {"Short Distance", "Middle Distance", "Long Distance", "All Distances"};
    for (int c = 0; c < 4; ++c)
        grid->addWidget(new QLabel(QString::fromUtf8(distances[c]), Panel6), 1, c + 1);
    QLabel** headings[] = {&Label20, &Label21, &Label23, &Label24, &Label25};
    const char* headingNames[] = {"Label20", "Label21", "Label23", "Label24", "Label25"};
    const char* headingTexts[] = {"Champion Old Bird", "Champion Yearling", "Champion Young Bird",
                                  "Champion Old Bird Loft", "Champion Young Bird Loft"};
    for (int r = 0; r < 5; ++r) {
        *headings[r] = ui::named<QLabel>(Panel6, headingNames[r], QString::fromUtf8(headingTexts[r]));
        grid->addWidget(*headings[r], r + 2, 0);
    }
    // The buttons fill the grid row by row, so the order of schemes::awardButtons decides which
    // headings each one stands under. Index 5 gives row 5 / 4 + 2 = 3 and column 5 % 4 + 1 = 2,
    // which is "Champion Yearling" and "Middle Distance". Row 7, where the Close button goes, is
    // free for up to twenty awards.
    int i = 0;
    for (const schemes::AwardButton& award : schemes::awardButtons) {
        QPushButton* b = button(Panel6, award.object, award.caption);
        grid->addWidget(b, i / 4 + 2, i % 4 + 1);
        awardButtons.push_back(b);
        // The caption is also the key that AwardButtonClick hands to the award window, so changing
        // a caption changes the award asked for.
        const char* key = award.caption;
        connect(b, &QPushButton::clicked, this, ui::guard([this, key] { AwardButtonClick(key); }));
        ++i;
    }
    BitBtn25 = button(Panel6, "BitBtn25", "Close");
    // In no layout and hidden, yet in use: FormShow fills it, and its current text is what the
    // award window gets in Label5.
    ComboBox1 = ui::named<QComboBox>(Panel6, "ComboBox1");
    ComboBox1->hide();
    grid->addWidget(BitBtn25, 7, 4);
    m_panels->addPanel(Panel6);
    connect(BitBtn25, &QPushButton::clicked, this, ui::guard([this] { m_panels->sendToBack(Panel6); }));
}

void TSchemeMenuWindow::buildCategoryPanels()
{
    const auto pick = [this](const char* category) { CategoryItemClick(category); };
    Panel1 = ui::named<QWidget>(m_panels, "Panel1");
    auto* teamLoft = new QVBoxLayout(Panel1);
    Label3 = ui::named<QLabel>(Panel1, "Label3", QStringLiteral("Select Item to Show/Print"));
    teamLoft->addWidget(Label3);
    teamLoftItems = categoryLabels(*teamLoft, schemes::teamLoftItems, pick);
    m_panels->addPanel(Panel1);

    Panel3 = ui::named<QWidget>(m_panels, "Panel3");
    auto* ace = new QVBoxLayout(Panel3);
    Label8 = ui::named<QLabel>(Panel3, "Label8", QStringLiteral("Select  Item to Show/Print"));
    BitBtn1 = button(Panel3, "BitBtn1", "Cocks");
    BitBtn2 = button(Panel3, "BitBtn2", "Hens");
    for (QWidget* w : std::initializer_list<QWidget*>{Label8, BitBtn1, BitBtn2})
        ace->addWidget(w);
    aceItems = categoryLabels(*ace, schemes::aceItems, pick);
    m_panels->addPanel(Panel3);
    connect(BitBtn1, &QPushButton::clicked, this, ui::guard([this] { SexButtonClick("C"); }));
    connect(BitBtn2, &QPushButton::clicked, this, ui::guard([this] { SexButtonClick("H"); }));
}

void TSchemeMenuWindow::buildOptions()
{
    Panel5 = ui::named<QWidget>(this, "Panel5");
    auto* row = new QHBoxLayout(Panel5);
    GroupBox1 = ui::named<QGroupBox>(Panel5, "GroupBox1", QStringLiteral("Save Scheme AS"));
    CheckBox1 = ui::named<QCheckBox>(GroupBox1, "CheckBox1", QStringLiteral("HTML"));
    (new QVBoxLayout(GroupBox1))->addWidget(CheckBox1);
    GroupBox2 = ui::named<QGroupBox>(Panel5, "GroupBox2", QStringLiteral("Only Last 6 Races"));
    RadioButton1 = ui::named<QRadioButton>(GroupBox2, "RadioButton1", QStringLiteral("Yes"));
    RadioButton2 = ui::named<QRadioButton>(GroupBox2, "RadioButton2", QStringLiteral("No"));
    auto* lastSix = new QHBoxLayout(GroupBox2);
    lastSix->addWidget(RadioButton1);
    lastSix->addWidget(RadioButton2);
    Label10 = ui::named<QLabel>(Panel5, "Label10", QStringLiteral("HTML will only show last Weekend races"));
    ScCompleteBitBtn = button(Panel5, "ScCompleteBitBtn", "Return to Main Menu");
    for (QWidget* w : std::initializer_list<QWidget*>{GroupBox1, GroupBox2, Label10, ScCompleteBitBtn})
        row->addWidget(w);
    connect(ScCompleteBitBtn, &QPushButton::clicked, this, ui::guard([this] { close(); }));
}

// Puts the menu back to its starting state: register opened afresh, first group chosen, scheme
// list in front, HTML off and the last six races on. An option set at an earlier showing is lost.
void TSchemeMenuWindow::FormShow()
{
    ui::SavedCursor busy;
    store::openBound(m_schemes, m_database, schemes::schemeRegisterTable);
    m_schemeSource->refresh();
    // Emptied first, since a second showing would otherwise add the five groups again.
    ComboBox1->clear();
    for (int g = 1; g <= 5; ++g)
        ComboBox1->addItem(QStringLiteral("Group %1").arg(g));
    ComboBox1->setCurrentIndex(0);
    if (auto* awards = ui::persistent<TCUDataWindow>())
        awards->Label5->setValue(ComboBox1->currentText());
    // The bringToFront call after this also hides the count panel, should it have been left up at
    // the last closing.
    m_panels->sendToBack(Panel6);
    bringToFront(Panel2);
    CheckBox1->setChecked(false);
    RadioButton1->setChecked(true);
}

void TSchemeMenuWindow::bringToFront(QWidget* panel)
{
    Panel4->hide();
    m_panels->bringToFront(panel);
}

void TSchemeMenuWindow::showCountPanel()
{
    m_panels->bringToFront(Panel2);
    Panel4->show();
}

void TSchemeMenuWindow::FormClose() { store::closeAndUnbind(m_schemes); }

// Reads the row afresh at each call and gives nothing when the register is closed or empty, so
// callers must test the result before using it.
std::optional<schemes::SchemeRow> TSchemeMenuWindow::currentScheme() const
{
    if (!m_schemes.isOpen() || !m_schemes.hasRow())
        return std::nullopt;
    return schemes::readSchemeRow(m_schemes);
}

// The tests run in a fixed order, and each kind but the last returns once its panel is up. Awards
// leaves before the export window is touched, Count before the shared selection is set, and what
// remains builds the full points sheet at once.
void TSchemeMenuWindow::SchemeDBGridCellClick()
{
    const auto scheme = currentScheme();
    if (!scheme)
        return;
    // Set back to "1" at each click, so the last column of an earlier scheme does not carry over;
    // only the full sheet further down replaces it.
    auto* report = ui::persistent<TSchemeNorWindow>();
    if (report)
        report->Label2->setValue(QStringLiteral("1"));
    const auto kind = schemes::schemeResultKind(*scheme);
    if (kind == schemes::SchemeResultKind::Awards) {
        const bool crpu = scheme->name == schemes::crpuAwardsName;
        m_awardFamily = crpu ? schemes::AwardFamily::Crpu : schemes::AwardFamily::Upr;
        if (auto* awards = ui::persistent<TCUDataWindow>())
            awards->Label7->setValue(crpu ? QStringLiteral("CRPU") : QStringLiteral("UPR"));
        // Index i means the same award in both lists, because buildAwardPanel filled the buttons
        // in table order. CRPU enables them all again; UPR leaves out those marked crpuOnly.
        for (std::size_t i = 0; i < awardButtons.size(); ++i)
            awardButtons[i]->setEnabled(crpu || !schemes::awardButtons[i].crpuOnly);
        bringToFront(Panel6);
        return;
    }
    if (auto* text = ui::persistent<TTextWindow>()) {
        text->Label20->setValue(scheme->race == "Selected" ? QStringLiteral("Selected") : QString());
        text->Label18->setValue(qs(scheme->name));
    }
    // The shared selection is left alone here, because the list stays clickable beside the count;
    // CalcSBitBtnClick sets it from the row that is current when the count is run.
    if (kind == schemes::SchemeResultKind::Count) {
        showCountPanel();
        Edit1->setFocus();
        return;
    }
    // UrpBitBtnClick looks up its category with these values, and the points report takes its
    // scheme from them, so they are set before either can run.
    ui::shared().selectedSchemeName = scheme->name;
    ui::shared().selectedSchemeAward = scheme->award;
    if (kind == schemes::SchemeResultKind::Categories) {
        bringToFront(Panel1);
        return;
    }
    // The labels stay disabled until Cocks or Hens is pressed, so an ace list cannot be asked for
    // without a fresh choice of sex.
    if (kind == schemes::SchemeResultKind::AceCategories) {
        for (ui::ButtonLabel* item : aceItems)
            item->setEnabled(false);
        bringToFront(Panel3);
        return;
    }
    // Declared outside the block so that `busy` is gone before the report is shown, while the
    // sheet is still at hand.
    schemes::PointsSheet sheet;
    {
        ui::SavedCursor busy;
        sheet = schemes::buildPointsSheet(m_database, *scheme, schemes::SheetForm::Full);
    }
    // The report reads both flags in its FormShow: Label1 decides the order of the rows, Label2
    // the last column to plan for. They must be set before showResult.
    if (report) {
        report->Label1->setValue(sheet.saplo ? QStringLiteral("Saplo") : QString());
        report->Label2->setValue(qs(sheet.lastColumn));
    }
    showResult(SchemePageKind::Points, *scheme);
}

// Both count buttons end here. The scheme is the row current now, which can differ from the one
// clicked when the panel came up; the CRPU awards go to the award window without a count.
void TSchemeMenuWindow::CountButtonClick(BestBirdSource source)
{
    const auto scheme = currentScheme();
    if (scheme && scheme->name == schemes::crpuAwardsName) {
        if (auto* awards = ui::persistent<TCUDataWindow>())
            ui::showModal(*awards);
        return;
    }
    Panel4->hide();
    // Stored before the call, because CalcSBitBtnClick takes no argument and reads the choice back
    // from this label.
    ui::TypedFlag(*Label28, sourceTexts).set(source);
    CalcSBitBtnClick();
}

// Builds the count list for the current row and shows its report. The count is handed on as typed;
// runCountPanel answers with either a run or a message, and a message ends the work here with no
// report.
void TSchemeMenuWindow::CalcSBitBtnClick()
{
    const auto scheme = currentScheme();
    if (!scheme)
        return;
    ui::shared().selectedSchemeName = scheme->name;
    ui::shared().selectedSchemeAward = scheme->award;
    // A label that holds neither text counts as Bird.
    const BestBirdSource source = ui::TypedFlag(*Label28, sourceTexts).get().value_or(BestBirdSource::Bird);
    std::variant<schemes::CountRun, std::string> outcome;
    {
        ui::SavedCursor busy;
        outcome = schemes::runCountPanel(m_database, *scheme, Edit1->text().toStdString(), source);
    }
    if (const auto* message = std::get_if<std::string>(&outcome)) {
        ui::messages().info(qs(*message));
        return;
    }
    const auto& run = std::get<schemes::CountRun>(outcome);
    // The plain sheet has no "Pon5", so its report reads highest first; the last
    // column is left as the grid click set it, which "Only Last 6 Races" counts from.
    if (run.sheet) {
        if (auto* report = ui::persistent<TSchemeNorWindow>())
            report->Label1->setValue(QString());
    }
    showResult(run.page, *scheme);
    ScCompleteBitBtn->setFocus();
}

void TSchemeMenuWindow::showResult(SchemePageKind kind, const schemes::SchemeRow& scheme)
{
    // The export window comes first and stays open behind the preview; the page
    // is written from it afterwards, once the report has set `Label77`.
    TTextWindow* text = CheckBox1->isChecked() ? ui::persistent<TTextWindow>() : nullptr;
    const results::SchemePageRequest page = schemes::schemePageRequest(kind, scheme, {});
    if (text) {
        text->Label17->setValue(pageKindText(page.kind));
        text->Label18->setValue(qs(page.baseName));
        text->Label20->setValue(page.selectedRacesOnly ? QStringLiteral("Selected") : QString());
        text->schemeAsk = {{}, page.title};
        ui::bringForward(text);
    }
    // A report is skipped if its window does not exist. Only the points report gives back a
    // number, kept as text in Label77 until it is copied into the ask below.
    switch (kind) {
    case SchemePageKind::Points:
        if (auto* report = ui::persistent<TSchemeNorWindow>())
            Label77->setValue(QString::number(report->FormShow(RadioButton1->isChecked())));
        break;
    case SchemePageKind::BestBirds:
        if (auto* report = ui::persistent<TBestBirdWindow>())
            report->FormShow();
        break;
    case SchemePageKind::BirdAverage:
        if (auto* report = ui::persistent<TBestBird1Window>())
            report->FormShow();
        break;
    case SchemePageKind::None:
        break;
    }
    if (text)
        text->schemeAsk.pointsColumns = Label77->value().toStdString();
}

// Only stores the sex and frees the labels; the list is built when one of them is clicked.
void TSchemeMenuWindow::SexButtonClick(const char* sex)
{
    m_aceSex = sex;
    for (ui::ButtonLabel* item : aceItems)
        item->setEnabled(true);
}

// The shared category is set before UrpBitBtnClick, which takes no argument and reads it from
// there. The scheme list is brought forward first, with the category as its heading, so it is what
// the user comes back to after the report.
void TSchemeMenuWindow::CategoryItemClick(const char* category)
{
    Label2->setText(QString::fromUtf8(category));
    ui::shared().selectedAwardCategory = category;
    bringToFront(Panel2);
    UrpBitBtnClick();
}

void TSchemeMenuWindow::UrpBitBtnClick()
{
    const ui::SharedValues& shared = ui::shared();
    // Award and category text are looked up together; a pair that is not found ends the call with
    // no list and no report.
    const schemes::UprCategory* category = schemes::findUprCategory(shared.selectedSchemeAward, shared.selectedAwardCategory);
    if (!category)
        return;
    {
        ui::SavedCursor busy;
        schemes::buildUprList(m_database, shared.selectedSchemeName, *category, m_aceSex);
    }
    if (auto* report = ui::persistent<TUPRResultWindow>())
        report->FormShow();
}

// The family comes from the last click on an awards row, the key from the button's caption. Both
// are handed over before the window is shown modally.
void TSchemeMenuWindow::AwardButtonClick(const char* key)
{
    auto* awards = ui::persistent<TCUDataWindow>();
    if (!awards)
        return;
    awards->setAward(m_awardFamily, key);
    awards->Label5->setValue(ComboBox1->currentText());
    ui::showModal(*awards);
}
