/*
 * Runs the main option window, where each caption is a label that opens another window. A press
 * goes from the label to its handler and mostly on to openFor(), which looks the label up in the
 * option table, checks its needs and fetches the window from the registry. Showing the window
 * starts work on the organisation through FormShow(), and closing it leaves the organisation
 * through FormClose(), so the two events have to stay paired. The list m_labels, filled by
 * makeLabel(), serves the colouring and the mouse handling.
 */
#include "THoofOpsie.h"

#include "TClearDataWindow.h"
#include "TCorruptWindow.h"
#include "TFedLysWindow.h"
#include "THoofWindow.h"
#include "TKlubLysWindow.h"
#include "TMainHelp.h"
#include "TVasteOpsitWindow.h"
#include "catalogue/organisation_alias.h"
#include "league/TRedevCalcWindow.h"
#include "option_window_guards.h"
#include "option_window_labels.h"
#include "option_window_redev.h"
#include "option_window_showing.h"
#include "option_window_working.h"
#include "organisation/organisation_opening.h"
#include "organisation/organisation_facts.h"
#include "season_clearing.h"
#include "ui/button_label.h"
#include "ui/colours.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/shared_values.h"
#include "ui/text_conversion.h"
#include "ui/window_registry.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <utility>

namespace {

// A label whose window is not built yet.
const QColor greyed(Qt::gray);

using ui::qs;

// The program has the label's window (and the one shown after it): a maker for each.
bool opensAWindow(const app::OptionLabel& label)
{
    // A label that names no window class counts as available, so it is not greyed; its handler
    // does its work in another way.
    if (!label.opens)
        return true;
    // Both windows must have a maker. If only the first has one, the label is grey and openFor()
    // does nothing for it.
    const ui::WindowRegistry* registry = ui::windows();
    return registry && registry->hasMaker(label.opens) && (!label.thenShows || registry->hasMaker(label.thenShows));
}

// The league's worker window takes the mode and runs the step, as every caller of
// the step does; nothing while that window is not created.
void runRedevStep()
{
    // The registry may have no such window, and the step is then passed over while the opening of
    // the organisation goes on.
    auto* step = ui::persistent<TRedevCalcWindow>();
    if (!step)
        return;
    step->setMode(RedevRaces::Settled);
    step->FormClick();
}

}

THoofOpsie::THoofOpsie(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HoofOpsie"));
    setWindowTitle(QStringLiteral("Pavorin: Main Option Window"));
    buildControls();
    // A folder that stops taking writes (a full disk left a job half written)
    // takes the user back to the main window, to open the organisation again.
    ui::setLeaveOrganisation([window = QPointer<THoofOpsie>(this)] {
        // The callback is kept outside this window and may outlive it; the QPointer turns null
        // when the window is destroyed. A hidden window is left alone too, as closing it would not
        // run FormClose().
        if (window && window->isVisible())
            window->OpsieExitButtonMouseDown();
    });
}

// Makes one caption and ties it to its handler. The name does three jobs: it finds the entry in
// the option table, becomes the object name, and lets colourLabels() find the entry again. It must
// therefore be in that table, since the result of the search is used without a test.
ui::ButtonLabel* THoofOpsie::makeLabel(const char* name, Handler handler, ActsOn actsOn)
{
    const app::OptionLabel& entry = *app::findOptionLabel(name);
    auto* label = ui::named<ui::ButtonLabel>(this, name, QString::fromUtf8(entry.caption));
    // The handlers run as the button goes down, except for a label made with ActsOn::Click, which
    // here is Label6 alone.
    if (actsOn == ActsOn::Click)
        connect(label, &ui::ButtonLabel::clicked, this, ui::guard([this, handler] { (this->*handler)(); }));
    else
        connect(label, &ui::ButtonLabel::mouseDown, this, ui::guard([this, handler] { (this->*handler)(); }));
    m_labels.push_back(label);
    return label;
}

// Run by buildControls() and again at each opening, so a window maker registered in between turns
// its label from grey to maroon.
void THoofOpsie::colourLabels()
{
    for (auto* label : m_labels) {
        const app::OptionLabel& entry = *app::findOptionLabel(label->objectName().toStdString());
        const bool opens = opensAWindow(entry);
        const QColor normal = opens ? ui::maroon : greyed;
        // Gives three looks: no window is grey throughout, a window without highlighting is maroon
        // throughout, and a window with highlighting is maroon that turns red. Using the normal
        // colour as the highlight is what switches the effect off.
        label->setHighlight(normal, opens && entry.highlights ? QColor(Qt::red) : normal);
    }
}

void THoofOpsie::buildControls()
{
    // Without tracking, Qt sends move events only while a mouse button is held, and
    // mouseMoveEvent() would miss the pointer leaving a label.
    setMouseTracking(true);   // the background puts every caption back
    auto* grid = new QGridLayout(this);

    HoofLable = ui::named<QLabel>(this, "HoofLable");
    ui::setTitleFont(*HoofLable);
    KlubTag = ui::named<QLabel>(this, "KlubTag");
    ui::setTitleFont(*KlubTag);
    grid->addWidget(HoofLable, 0, 0, 1, 3);
    grid->addWidget(KlubTag, 1, 0, 1, 3);

    MemberButton = makeLabel("MemberButton", &THoofOpsie::MemberButtonMouseDown);
    Distancebutton = makeLabel("Distancebutton", &THoofOpsie::DistanceButtonMouseDown);
    RaceProgramButton = makeLabel("RaceProgramButton", &THoofOpsie::RaceProgramButtonMouseDown);
    BirdRegButton = makeLabel("BirdRegButton", &THoofOpsie::BirdRegButtonMouseDown);
    BasketButton = makeLabel("BasketButton", &THoofOpsie::BasketButtonMouseDown);
    Label10 = makeLabel("Label10", &THoofOpsie::Label10MouseDown);
    CalcRaceButton = makeLabel("CalcRaceButton", &THoofOpsie::CalcRaceButtonMouseDown);
    RaceResultButton = makeLabel("RaceResultButton", &THoofOpsie::RaceResultButtonMouseDown);
    PrintingButton = makeLabel("PrintingButton", &THoofOpsie::PrintingButtonMouseDown);
    Label9 = makeLabel("Label9", &THoofOpsie::Label9MouseDown);
    SchemeCreateButton = makeLabel("SchemeCreateButton", &THoofOpsie::SchemeCreateButtonMouseDown);
    SchemePointsButton = makeLabel("SchemePointsButton", &THoofOpsie::SchemePointsButtonMouseDown);
    ResultTransferButton = makeLabel("ResultTransferButton", &THoofOpsie::ResultTransferButtonMouseDown);
    PCButton = makeLabel("PCButton", &THoofOpsie::PCButtonMouseDown);
    Label7 = makeLabel("Label7", &THoofOpsie::Label7MouseDown);
    FixInfoButton = makeLabel("FixInfoButton", &THoofOpsie::FixInfoButtonMouseDown);
    Label3 = makeLabel("Label3", &THoofOpsie::Label3MouseDown);
    Label6 = makeLabel("Label6", &THoofOpsie::Label6Click, ActsOn::Click);
    OpsieExitButton = makeLabel("OpsieExitButton", &THoofOpsie::OpsieExitButtonMouseDown);

    // Registers and race entry, races and results, schemes, exchange and the organisation.
    const std::vector<std::vector<ui::ButtonLabel*>> columns{
        {MemberButton, Distancebutton, RaceProgramButton, BirdRegButton, BasketButton, Label10},
        {CalcRaceButton, RaceResultButton, PrintingButton, Label9, SchemeCreateButton, SchemePointsButton},
        {ResultTransferButton, PCButton, Label7, FixInfoButton, Label3, Label6},
    };
    // The two titles take rows 0 and 1, hence the offset of 2: Label9, at index 3 of the second
    // column, lands in row 5, column 1. Six labels fill rows 2 to 7, and the widgets below are
    // placed by fixed numbers from row 8, so a seventh label in a column would run into them.
    for (std::size_t c = 0; c < columns.size(); ++c)
        for (std::size_t r = 0; r < columns[c].size(); ++r)
            grid->addWidget(columns[c][r], static_cast<int>(r) + 2, static_cast<int>(c));

    Label4 = ui::named<QLabel>(this, "Label4");
    grid->addWidget(Label4, 8, 0, 1, 3);

    BitBtn1 = ui::named<QPushButton>(this, "BitBtn1", QStringLiteral("Help"));
    connect(BitBtn1, &QPushButton::clicked, this, ui::guard([this] { BitBtn1Click(); }));
    grid->addWidget(BitBtn1, 9, 0);
    // The exit label comes from makeLabel() like the rest and is coloured with them, but sits
    // outside the three columns, level with Help.
    grid->addWidget(OpsieExitButton, 9, 2, Qt::AlignRight);
    // Has to follow the last makeLabel() call, as it colours only what is in m_labels by then.
    colourLabels();
}

// Records which folder is open and whether it can only be looked at. Label3MouseDown() relies on
// both to refuse a clearing, and FormClose() resets them.
void THoofOpsie::openedAs(std::string folder, platform::ChangeRefusal onlyShown)
{
    m_openedFolder = std::move(folder);
    m_onlyShown = onlyShown;
}

// The order matters: the captions are emptied first, first-opening questions come before the name
// is read, and the league step and the race places follow once the window's captions are set.
void THoofOpsie::FormShow()
{
    const auto& shared = ui::shared();
    const std::string database = catalogue::organisationAlias;
    colourLabels();
    Label4->setText(qs(organisation::folderCaption(shared.organisationFolder)));
    // A step that fails on the way must not leave the last organisation's name
    // up, since other windows take KlubTag as this organisation's name.
    KlubTag->clear();
    HoofLable->clear();
    // The name is read only after these dialogs have closed, so KlubTag shows what the tables hold
    // after the user's answers.
    if (app::beginFirstOpening(database, shared.organisationName()))
        askFirstOpeningQuestions();
    KlubTag->setText(qs(organisation::fixedOrganisationName(database)));
    // An unknown level is let through here: the title stays empty and Label10 is hidden, as it is
    // for each level but Club.
    const ui::LevelInfo* level = shared.level();
    HoofLable->setText(level ? QString::fromUtf8(level->title) : QString());
    Label10->setVisible(level && level->level == race::Level::Club);
    if (app::redevStepDue(database, shared.organisationLevel))
        runRedevStep();
    app::seedRacePlaces(database);
}

// Asks for the fixed information first, if the registry has that window, and then for the member
// clubs or the member federations, or neither, as the level decides. The two member windows are
// local objects and are gone once their dialog ends.
void THoofOpsie::askFirstOpeningQuestions()
{
    if (auto* fixedInformation = ui::persistent<TVasteOpsitWindow>())
        ui::showModal(*fixedInformation);
    switch (app::firstOpeningMemberList(ui::shared().organisationLevel)) {
    case app::MemberListWindow::MemberClubs: {
        TKlubLysWindow clubs(this);
        ui::showModal(clubs);
        break;
    }
    case app::MemberListWindow::MemberFederations: {
        TFedLysWindow federations(this);
        ui::showModal(federations);
        break;
    }
    case app::MemberListWindow::None:
        break;
    }
}

void THoofOpsie::FormClose()
{
    // The working windows go first, while their tables can still be reached.
    if (const auto* registry = ui::windows())
        app::closeWorkingWindows(*registry);
    // Follows the closing of the working windows, which may still need the organisation's tables
    // as they close.
    organisation::leaveOrganisation();
    // Forgets the folder and its refusal, so that they cannot carry over to the next organisation
    // opened in this same window.
    openedAs({}, platform::ChangeRefusal::None);
}

// The refusal is an optional text: when there is one, it is shown and the answer is false; when
// there is none, the user sees nothing.
bool THoofOpsie::mayOpen(app::OptionNeeds needs)
{
    if (const auto refusal = app::optionRefusal(needs, catalogue::organisationAlias)) {
        ui::messages().info(qs(*refusal));
        return false;
    }
    return true;
}

// The needs are checked before the window is looked for. A greyed label can therefore still tell
// the user why its option is refused, and only after passing that check does it quietly do
// nothing.
void THoofOpsie::openFor(const char* labelName)
{
    const app::OptionLabel& entry = *app::findOptionLabel(labelName);
    if (entry.needs && !mayOpen(*entry.needs))
        return;
    if (!opensAWindow(entry))
        return;
    const ui::WindowRegistry& registry = *ui::windows();
    QWidget* window = registry.byClass(entry.opens);
    // Modal opening needs a QDialog. An entry marked Modal whose window is some other widget gives
    // null here and is brought forward like the rest.
    auto* dialog = qobject_cast<QDialog*>(window);
    if (entry.how == app::Opening::Modal && dialog)
        ui::showModal(*dialog);
    else
        ui::bringForward(window);
    // Comes second so that this window ends up in front; after a modal window, it appears once
    // that one has closed.
    if (entry.thenShows)
        ui::bringForward(registry.byClass(entry.thenShows));
}

void THoofOpsie::MemberButtonMouseDown() { openFor("MemberButton"); }
// The small b in "Distancebutton" is how the label is named in buildControls(), and the lookup
// needs that same spelling, not the handler's.
void THoofOpsie::DistanceButtonMouseDown() { openFor("Distancebutton"); }
void THoofOpsie::RaceProgramButtonMouseDown() { openFor("RaceProgramButton"); }
void THoofOpsie::BirdRegButtonMouseDown() { openFor("BirdRegButton"); }
void THoofOpsie::BasketButtonMouseDown() { openFor("BasketButton"); }
void THoofOpsie::Label10MouseDown() { openFor("Label10"); }
void THoofOpsie::CalcRaceButtonMouseDown() { openFor("CalcRaceButton"); }
void THoofOpsie::RaceResultButtonMouseDown() { openFor("RaceResultButton"); }
void THoofOpsie::PrintingButtonMouseDown() { openFor("PrintingButton"); }
void THoofOpsie::Label9MouseDown() { openFor("Label9"); }
void THoofOpsie::SchemeCreateButtonMouseDown() { openFor("SchemeCreateButton"); }
void THoofOpsie::SchemePointsButtonMouseDown() { openFor("SchemePointsButton"); }
void THoofOpsie::ResultTransferButtonMouseDown() { openFor("ResultTransferButton"); }
void THoofOpsie::PCButtonMouseDown() { openFor("PCButton"); }
void THoofOpsie::Label7MouseDown() { openFor("Label7"); }
void THoofOpsie::FixInfoButtonMouseDown() { openFor("FixInfoButton"); }

// Does not go through openFor(), because it has to act on the result the dialog ends with.
void THoofOpsie::Label3MouseDown()
{
    // Refused before its window comes up: nothing of the clearing could be done.
    if (m_onlyShown != platform::ChangeRefusal::None) {
        ui::messages().info(qs(app::onlyShownClearingText(m_openedFolder, m_onlyShown)));
        return;
    }
    auto* clearing = ui::persistent<TClearDataWindow>();
    // A clearing that ran leaves the organisation closed: this window goes too,
    // and the organisation is picked again on the main window.
    if (clearing && ui::showModal(*clearing) == QDialog::Accepted)
        OpsieExitButtonMouseDown();
}

// Explains the condition first, then asks whether it is met; any answer but yes ends here. The
// repair window is brought forward without blocking, so this window stays usable beside it.
void THoofOpsie::Label6Click()
{
    ui::messages().info(QStringLiteral("When you open the program, this option must be used first. If you operated "
                                       "on the program, close the program and open it again and then go to this "
                                       "option first"));
    if (!ui::messages().confirm(QStringLiteral("Did you open the program anew without operating any options?")))
        return;
    ui::bringForward(ui::persistent<TCorruptWindow>());
}

void THoofOpsie::BitBtn1Click()
{
    TMainHelp help(this);
    ui::showModal(help);
}

// close() delivers the close event before it returns, so FormClose() has already left the
// organisation when the main window comes forward. Label3MouseDown() and the callback set in the
// constructor leave by this same way.
void THoofOpsie::OpsieExitButtonMouseDown()
{
    close();
    ui::bringForward(ui::persistent<THoofWindow>());
}

void THoofOpsie::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the change from hidden to visible; a window restored by the desktop is not a new opening.
    if (!event->spontaneous())
        ui::runGuarded([this] { FormShow(); });
}

void THoofOpsie::closeEvent(QCloseEvent* event)
{
    // Qt sends a close event also when close() is called on a hidden window. During a real close
    // the window still counts as visible, so this test lets FormClose() run once per opening.
    if (isVisible())
        ui::runGuarded([this] { FormClose(); });
    event->accept();
}

// Over the bare background childAt() gives null, and over a child of another kind the cast does,
// so in both cases each caption returns to its normal colour.
void THoofOpsie::mouseMoveEvent(QMouseEvent* event)
{
    // Moves over a label reach here too; the label sees to its own colour then.
    if (!qobject_cast<ui::ButtonLabel*>(childAt(event->position().toPoint())))
        for (auto* label : m_labels)
            label->showNormalColour();
    QWidget::mouseMoveEvent(event);
}
