/*
 * Leads the user through the definition of a new scheme as groups of tick boxes that are unlocked
 * step by step. A click goes to m_definition, which decides and returns a WizardStep; answer()
 * shows the result on the clicked group, and follow() carries the step out by giving a message,
 * opening the next group, calling on the host window or starting the calculation. An accepted name
 * opens the races and so begins the run. Focus changes reach the wizard through eventFilter(), and
 * syncFlags() passes its state to the host. The member limits are a side path that needs no scheme
 * name.
 */
#include "TNormalSchemePanel.h"

#include "member_limit_setting.h"
#include "scheme_register.h"
#include "scheme_names.h"
#include "ui/buttons.h"
#include "ui/messages.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using schemes::GroupChoice;
using schemes::Option;
using schemes::WizardGroup;

namespace {

// The colours tell the state: a grey group waits for an answer and offers aqua options, a silver
// one is answered and its chosen option is lime. The group sheets name QGroupBox so that the
// colour does not spread to the options and notes inside.
const QString greyGroup = QStringLiteral("QGroupBox { background-color: grey; }");
const QString silverGroup = QStringLiteral("QGroupBox { background-color: silver; }");
const QString aquaOption = QStringLiteral("background-color: aqua;");
const QString limeOption = QStringLiteral("background-color: lime;");

// The options are found through Qt's parent links, so a box created as a child of its group is
// covered by opening, locking and clearing without being listed anywhere.
QList<QCheckBox*> boxesOf(QGroupBox* group) { return group->findChildren<QCheckBox*>(); }

}

// Makes an empty group with its layout already in place. option(), groupBox() and addTexts() all
// add through group->layout(), so they depend on it being there.
QGroupBox* TNormalSchemePanel::group(const char* name, const QString& title)
{
    auto* box = ui::named<QGroupBox>(this, name, title);
    // Close-set lines: fifteen groups of options and notes stand on one screen.
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(6, 4, 6, 6);
    lines->setSpacing(2);
    return box;
}

// Ties one tick box to one wizard option. The box becomes a direct child of its group, which
// answer() and eventFilter() rely on when they ask for its parent.
QCheckBox* TNormalSchemePanel::option(QGroupBox* group, const char* name, const QString& caption, Option option)
{
    auto* box = ui::named<QCheckBox>(group, name, caption);
    group->layout()->addWidget(box);
    box->installEventFilter(this);
    connect(box, &QCheckBox::clicked, this, ui::guard([this, box, group, option] {
                // A click need not bring a focus event, for instance when the box already has the
                // focus, so the wizard is told here as well that the races are being answered,
                // before the choice itself.
                if (group == RacesGroup)
                    m_definition.enterRaces();
                answer(box, m_definition.choose(option));
            }));
    return box;
}

// A bird group box works in one of two ways. With `best` set, a single click is the whole answer
// and goes through answer(). Otherwise several boxes may be ticked together; they are remembered
// in m_groupTicks and read when "Yes - Best Bird" is clicked.
QCheckBox* TNormalSchemePanel::groupBox(QGroupBox* group, const char* name, const QString& caption,
                                        GroupChoice choice, bool best)
{
    auto* box = ui::named<QCheckBox>(group, name, caption);
    group->layout()->addWidget(box);
    box->installEventFilter(this);
    if (best) {
        connect(box, &QCheckBox::clicked, this,
                ui::guard([this, box, choice] { answer(box, m_definition.bestOfGroup(choice)); }));
    } else {
        m_groupTicks.emplace_back(box, choice);
        connect(box, &QCheckBox::clicked, this, ui::guard([this, box, choice] {
                    // The box has already changed by the time clicked arrives, so a tick the
                    // wizard does not take must be removed by hand. setChecked() emits no clicked
                    // signal, so this does not call the handler again.
                    const auto step = m_definition.tickGroup(choice);
                    if (!step.acted)
                        box->setChecked(false);
                }));
    }
    return box;
}

void TNormalSchemePanel::addTexts(QGroupBox* group, const QStringList& texts)
{
    // A line wraps where its column is narrower than it: the panel's least width
    // is its groups' titles and options, so it fits beside the scheme list.
    for (const QString& text : texts) {
        auto* label = new QLabel(text, group);
        label->setWordWrap(true);
        group->layout()->addWidget(label);
    }
}

// Builds all groups at once, whatever scheme will be defined, and leaves them locked. The position
// of a group on screen is set by the column table near the end; the order of the questions comes
// from the steps that m_definition returns.
TNormalSchemePanel::TNormalSchemePanel(SchemeWindowHost& host, QWidget* parent)
    : QWidget(parent), m_host(host), m_definition(host.database())
{
    setObjectName(QStringLiteral("NormalSchemePanel"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Creating Normal Schemes and Competitions"), this);
    layout->addWidget(title);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Scheme/Competition Name"), this));
    SchemeNameEdit = ui::named<QLineEdit>(this, "SchemeNameEdit");
    SchemeNameEdit->setMaxLength(30);
    SchemeNameEdit->setToolTip(QStringLiteral("This name will appear on the Results printout"));
    SchemeNameEdit->installEventFilter(this);
    nameRow->addWidget(SchemeNameEdit);
    layout->addLayout(nameRow);
    // editingFinished comes on Enter as well as on leaving the field, so either one submits the
    // name.
    connect(SchemeNameEdit, &QLineEdit::editingFinished, this, ui::guard([this] { SchemeNameEditExit(); }));
    // Typing a name shuts off the limits until the field is entered again. textEdited is emitted
    // for the user's typing only, so clear() in this class does not trigger it.
    connect(SchemeNameEdit, &QLineEdit::textEdited, this, [this] { LimitBox->setEnabled(false); });

    auto* groupColumns = new QHBoxLayout;
    layout->addLayout(groupColumns);

    RacesGroup = group("RacesGroup", QStringLiteral("Races"));
    option(RacesGroup, "AllRacesBox", QStringLiteral("All Races"), Option::AllRaces);
    option(RacesGroup, "SelectedRacesBox", QStringLiteral("Selected Races"), Option::SelectedRaces);

    MembersGroup = group("MembersGroup", QStringLiteral("Members/Flyers"));
    option(MembersGroup, "AllMembersBox", QStringLiteral("All Members/Flyers"), Option::AllMembers);
    option(MembersGroup, "SelectMembersBox", QStringLiteral("Select Members"), Option::SelectMembers);

    IfSelectedGroup = group("IfSelectedGroup", QStringLiteral("If Selected Member"));
    option(IfSelectedGroup, "OnBoardBox", QStringLiteral("Only points if on Board"), Option::OnlyPointsIfOnBoard);
    addTexts(IfSelectedGroup, {QStringLiteral("Must get bird in normal number"), QStringLiteral("of places given")});
    option(IfSelectedGroup, "MembersOnlyBox", QStringLiteral("Position for Members only"),
           Option::PositionForMembersOnly);
    addTexts(IfSelectedGroup, {QStringLiteral("Own scheme for selected members"),
                               QStringLiteral("Points for this scheme is for"), QStringLiteral("group only")});

    BirdsGroup = group("BirdsGroup", QStringLiteral("Birds"));
    option(BirdsGroup, "AllBirdsBox", QStringLiteral("All Birds"), Option::AllBirds);
    option(BirdsGroup, "SelectBirdsBox", QStringLiteral("Select Birds"), Option::SelectBirds);
    addTexts(BirdsGroup, {QStringLiteral("Must get bird in normal "), QStringLiteral("number of places given")});
    option(BirdsGroup, "BirdGroupBox", QStringLiteral("Bird Group"), Option::BirdGroup);
    addTexts(BirdsGroup, {QStringLiteral("Yearlings, Cocks etc")});
    option(BirdsGroup, "NominatedBox", QStringLiteral("Nominated Birds"), Option::NominatedBirds);
    addTexts(BirdsGroup, {QStringLiteral("Run a scheme on nominated"), QStringLiteral("birds only. Bird get points"),
                          QStringLiteral("if bird is on the board only")});
    option(BirdsGroup, "BestBirdBox", QStringLiteral("Best Bird"), Option::BestBird);
    addTexts(BirdsGroup, {QStringLiteral("Every bird get full points"), QStringLiteral("The bird get the points")});
    option(BirdsGroup, "BestBird25Box", QStringLiteral("Best Bird - 25% "), Option::BestBird25);

    NominationPanel = group("NominationPanel", QStringLiteral("Nominated Birds"));
    addTexts(NominationPanel, {QStringLiteral("Name of Nomination to use"), QStringLiteral("Max 8 Characters")});
    NominationEdit = ui::named<QLineEdit>(NominationPanel, "NominationEdit");
    NominationEdit->setMaxLength(8);
    NominationPanel->layout()->addWidget(NominationEdit);
    NomOKBtn = ui::button(NominationPanel, "NomOKBtn", QStringLiteral("O K"), [this] { NomOKBtnClick(); });
    NominationPanel->layout()->addWidget(NomOKBtn);

    // The captions are matched by position with schemes::groupChoices, so both lists must keep the
    // same order; an entry moved in one alone would put a caption on the wrong choice.
    const std::pair<const char*, const char*> groupCaptions[] = {
        {"Old", "Old Birds Only"},     {"Year", "1 Year Olds only"}, {"TwoYear", "2 Year Olds Only"},
        {"Baby", "Babies(Same Year) Only"}, {"Cock", "Cocks Only"},  {"Hen", "Best Hen"}};
    BestBirdPanel = group("BestBirdPanel", QStringLiteral("Bird Group to apply"));
    addTexts(BestBirdPanel, {QStringLiteral("If you want the Best Bird"), QStringLiteral("for a Bird group, select")});
    option(BestBirdPanel, "NoSpecialGroupBox", QStringLiteral("No Special Group"), Option::NoSpecialGroup);
    BirdGroupPanel = group("BirdGroupPanel", QStringLiteral("Bird Group to apply"));
    addTexts(BirdGroupPanel,
             {QStringLiteral("If you want the Best Bird"), QStringLiteral("for the Selected Group")});
    for (std::size_t i = 0; i < std::size(groupCaptions); ++i) {
        const GroupChoice choice = schemes::groupChoices[i];
        const QString caption = QString::fromUtf8(groupCaptions[i].second);
        const std::string suffix = groupCaptions[i].first;
        // Each entry yields two boxes with the same choice: "Hen" gives BestHenBox, where a click
        // answers at once, and GroupHenBox, where it is one tick among several.
        groupBox(BestBirdPanel, ("Best" + suffix + "Box").c_str(), caption, choice, true);
        groupBox(BirdGroupPanel, ("Group" + suffix + "Box").c_str(), caption, choice, false);
    }
    // This box is wired by hand because its answer carries a list: all groups ticked at the moment
    // of the click.
    YesBestBirdBox = ui::named<QCheckBox>(BirdGroupPanel, "YesBestBirdBox", QStringLiteral("Yes - Best Bird"));
    BirdGroupPanel->layout()->addWidget(YesBestBirdBox);
    connect(YesBestBirdBox, &QCheckBox::clicked, this, ui::guard([this] {
                // The ticks are read from the boxes themselves, in the order they were created.
                // With none ticked the list is empty, and the wizard decides what that means.
                std::vector<GroupChoice> ticked;
                for (const auto& [box, choice] : m_groupTicks)
                    if (box->isChecked())
                        ticked.push_back(choice);
                answer(YesBestBirdBox, m_definition.yesBestBird(ticked));
            }));
    option(BirdGroupPanel, "OnlyGroupBox", QStringLiteral("No - Only Group"), Option::NoOnlyGroup);

    PointsBasisGroup = group("PointsBasisGroup", QStringLiteral("Points Basis"));
    option(PointsBasisGroup, "FirstBirdBox", QStringLiteral("Only 1st Bird Counts"), Option::OnlyFirstBirdCounts)
        ->setToolTip(QStringLiteral("Only the first Bird of each Member counts for Points."));
    option(PointsBasisGroup, "Per10Box", QStringLiteral("Per 10 Positions"), Option::Per10Positions)
        ->setToolTip(QStringLiteral("Member's second and subsequent Birds also earn points."));
    addTexts(PointsBasisGroup, {QStringLiteral("1st bird counts full points"), QStringLiteral("Members's 2nd bird and"),
                                QStringLiteral("rest get extra points")});
    option(PointsBasisGroup, "AllCountBox", QStringLiteral("All Birds Count"), Option::AllBirdsCount)
        ->setToolTip(QStringLiteral("All Birds of a member counts full points."));
    addTexts(PointsBasisGroup, {QStringLiteral("Every bird count full points")});
    option(PointsBasisGroup, "SpecialPerPositionBox", QStringLiteral("Special per Position"), Option::SpecialPerPosition)
        ->setToolTip(QStringLiteral("For a Point Counting System other than one of the above 3 choices."));
    addTexts(PointsBasisGroup,
             {QStringLiteral("You determine the points for"), QStringLiteral("every position flown")});

    SpecialGroup = group("SpecialGroup", QStringLiteral("Special per Position"));
    option(SpecialGroup, "SpecialFirstBox", QStringLiteral("Only 1st Bird Count"), Option::SpecialOnlyFirstBird);
    option(SpecialGroup, "SpecialAllBox", QStringLiteral("All Birds Count"), Option::SpecialAllBirds);
    BasisGroup = group("BasisGroup", QStringLiteral("Basis for Calculation"));
    option(BasisGroup, "RetainFirstBox", QStringLiteral("Retain only First Bird"), Option::RetainOnlyFirstBird);
    option(BasisGroup, "RetainAllBox", QStringLiteral("Retain All Birds"), Option::RetainAllBirds);

    TypeGroup = group("TypeGroup", QStringLiteral("Select Scheme Type"));
    option(TypeGroup, "NormalSchemeBox", QStringLiteral("Normal Scheme"), Option::NormalScheme);
    // This option is wired by hand because the wizard also needs the winner's points typed below
    // it.
    auto* twoBird = ui::named<QCheckBox>(TypeGroup, "TwoBirdBox", QStringLiteral("2 Bird Averages Scheme"));
    TypeGroup->layout()->addWidget(twoBird);
    addTexts(TypeGroup, {QStringLiteral("The average for the 1st 2 birds"),
                         QStringLiteral("What point must winner receive"), QStringLiteral("Points ")});
    WinnerPointsEdit = ui::named<QLineEdit>(TypeGroup, "WinnerPointsEdit");
    TypeGroup->layout()->addWidget(WinnerPointsEdit);
    connect(twoBird, &QCheckBox::clicked, this, ui::guard([this, twoBird] {
                const auto step = m_definition.twoBirdAverages(WinnerPointsEdit->text().toStdString());
                // A refusal or message goes straight to follow() with the points field, so that
                // the focus can return there. answer() passes no field along.
                if (!step.acted || step.message) {
                    twoBird->setChecked(false);
                    follow(step, WinnerPointsEdit);
                    return;
                }
                answer(twoBird, step);
            }));
    option(TypeGroup, "OneBirdBox", QStringLiteral("1 Bird Averages Scheme"), Option::OneBirdAverages);
    addTexts(TypeGroup, {QStringLiteral("1st bird 's average is calculated"),
                         QStringLiteral("on distance and time clocked ")});

    PlacesGroup = group("PlacesGroup", QStringLiteral("Number of Places for Calculation of Points"));
    option(PlacesGroup, "FixedBox", QStringLiteral("Fixed Number of Places"), Option::FixedPlaces);
    addTexts(PlacesGroup, {QStringLiteral("The number remains the same throughout the Season"),
                           QStringLiteral("Number of places")});
    PlacesEdit = ui::named<QLineEdit>(PlacesGroup, "PlacesEdit");
    PlacesGroup->layout()->addWidget(PlacesEdit);
    AcceptNumberBtn =
        ui::button(PlacesGroup, "AcceptNumberBtn", QStringLiteral("Accept Number"), [this] { AcceptNumberBtnClick(); });
    PlacesGroup->layout()->addWidget(AcceptNumberBtn);
    option(PlacesGroup, "VariableBox", QStringLiteral("Variable Number of Places"), Option::VariablePlacesOption);
    addTexts(PlacesGroup, {QStringLiteral("The number varies for every race")});
    VariableGroup = group("VariableGroup", QStringLiteral("Variable Places Options"));
    option(VariableGroup, "TenBox", QStringLiteral("Use Top 10% of Birds in Race"), Option::TopTenPercent);
    option(VariableGroup, "TwentyBox", QStringLiteral("Use Top 20% of Birds in Race"), Option::TopTwentyPercent);
    option(VariableGroup, "PerRaceBox", QStringLiteral("To be provided  with every Race"), Option::PerRacePlaces);

    LimitsGroup = group("LimitsGroup", QStringLiteral("Special Limits"));
    addTexts(LimitsGroup, {QStringLiteral("The no of birds allowed per")});
    LimitFigure = ui::named<QLabel>(LimitsGroup, "LimitFigure", QStringLiteral("**"));
    LimitsGroup->layout()->addWidget(LimitFigure);
    addTexts(LimitsGroup, {QStringLiteral("Member "), QStringLiteral("Only apply to Organisation")});
    LimitBox = ui::named<QCheckBox>(LimitsGroup, "LimitBox", QStringLiteral("Limit on Birds "));
    LimitsGroup->layout()->addWidget(LimitBox);
    connect(LimitBox, &QCheckBox::clicked, this, ui::guard([this] { LimitBoxClick(); }));

    LimitPanel = group("LimitPanel", QStringLiteral("Limit on number of birds to be clocked per Member"));
    // The table holds the addresses of the member pointers, so the loop can create each field and
    // store it in its member in one pass.
    const std::pair<QLineEdit**, std::pair<const char*, const char*>> limitFields[] = {
        {&DayLimitEdit, {"DayLimitEdit", "Limit on Birds on Release Date"}},
        {&NightLimitEdit, {"NightLimitEdit", "Limit on Birds on Second day (Overnight)"}},
        {&FullLimitEdit, {"FullLimitEdit", "Limit on Birds for Full Race - Day one and Two"}}};
    for (const auto& [field, names] : limitFields) {
        addTexts(LimitPanel, {QString::fromUtf8(names.second)});
        *field = ui::named<QLineEdit>(LimitPanel, names.first);
        LimitPanel->layout()->addWidget(*field);
    }
    AcceptNumbersBtn = ui::button(LimitPanel, "AcceptNumbersBtn", QStringLiteral("Accept Numbers"),
                                  [this] { AcceptNumbersBtnClick(); });
    LimitPanel->layout()->addWidget(AcceptNumbersBtn);
    // The panel stays hidden until LimitBoxClick() swaps it with the two places groups.
    LimitPanel->hide();

    // The groups in the order the questions come, down each column and on to the
    // next, the columns of about one height, so the panel fits a monitor's screen.
    // The limits show in place of the places controls.
    QGroupBox* const columns[][4] = {
        {RacesGroup, MembersGroup, IfSelectedGroup, BirdsGroup},
        {NominationPanel, BestBirdPanel, BirdGroupPanel, nullptr},
        {PointsBasisGroup, SpecialGroup, BasisGroup, TypeGroup},
        {LimitPanel, PlacesGroup, VariableGroup, LimitsGroup},
    };
    for (const auto& boxes : columns) {
        auto* column = new QVBoxLayout;
        // A shorter column is filled up with nullptr, which is skipped. The stretch after the loop
        // keeps the groups together at the top.
        for (QGroupBox* box : boxes)
            if (box)
                column->addWidget(box);
        column->addStretch();
        groupColumns->addLayout(column);
    }

    // Maps a wizard step to the group that asks it. Places and PlacesNumber share one group;
    // follow() tells them apart by setting the focus. The limits groups are left out on purpose of
    // their separate path: neither disableOptions() nor openGroup() touches them, so LimitBox
    // keeps its own enabling rules.
    m_groups = {{WizardGroup::Races, RacesGroup},
                {WizardGroup::Members, MembersGroup},
                {WizardGroup::IfSelectedMember, IfSelectedGroup},
                {WizardGroup::Birds, BirdsGroup},
                {WizardGroup::Nomination, NominationPanel},
                {WizardGroup::BestBirdPanel, BestBirdPanel},
                {WizardGroup::BirdGroupPanel, BirdGroupPanel},
                {WizardGroup::PointsBasis, PointsBasisGroup},
                {WizardGroup::SpecialPerPosition, SpecialGroup},
                {WizardGroup::BasisForCalculation, BasisGroup},
                {WizardGroup::SchemeType, TypeGroup},
                {WizardGroup::Places, PlacesGroup},
                {WizardGroup::PlacesNumber, PlacesGroup},
                {WizardGroup::VariablePlaces, VariableGroup}};
    disableOptions();
}

// Brings all mapped groups back to blank and locked. It changes the display only: setChecked()
// emits no clicked signal, so m_definition hears nothing of it. BestBird25Box is looked up by
// object name, so that name has to stay the one given in the constructor.
void TNormalSchemePanel::disableOptions()
{
    for (const auto& [kind, box] : m_groups) {
        box->setStyleSheet(QString());
        for (QCheckBox* option : boxesOf(box)) {
            option->setChecked(false);
            option->setStyleSheet(QString());
            option->setEnabled(false);
        }
    }
    // The options that act at any time stay usable.
    for (QCheckBox* always : {findChild<QCheckBox*>(QStringLiteral("BestBird25Box")), YesBestBirdBox})
        always->setEnabled(true);
}

void TNormalSchemePanel::showLimitFigure()
{
    // The figure is read from the stored record each time, so calling this after a save is enough
    // to show the new limit. An empty field is shown as "**".
    const std::string limit = schemes::schemeField(m_host.database(), schemes::memberLimitName, "MemberLimit");
    LimitFigure->setText(limit.empty() ? QStringLiteral("**") : QString::fromStdString(limit));
}

void TNormalSchemePanel::NorSchemeBitBtnClick()
{
    disableOptions();
    showLimitFigure();
    // The focus is given last because eventFilter() reacts to it: it reports the name entry to the
    // wizard and enables LimitBox.
    SchemeNameEdit->setFocus();
}

// Makes a group ready for a fresh answer. Old ticks are cleared, so a group opened for the second
// time starts blank.
void TNormalSchemePanel::openGroup(QGroupBox* group)
{
    group->setStyleSheet(greyGroup);
    for (QCheckBox* option : boxesOf(group)) {
        option->setChecked(false);
        option->setEnabled(true);
        option->setStyleSheet(aquaOption);
    }
}

void TNormalSchemePanel::syncFlags()
{
    // The host sees copies of the wizard's state, not the wizard itself, so this has to run after
    // the calls that may change it.
    m_host.flags().setBusy(m_definition.busy());
    m_host.flags().setGroupOpen(m_definition.groupOpen());
}

// Shows on the screen how the wizard took a click, then passes the step on. There are three cases:
// not acted on, accepted, and answered with a message.
void TNormalSchemePanel::answer(QCheckBox* chosen, const schemes::WizardStep& step)
{
    // A click out of turn leaves no trace: the tick goes, no message appears and no group opens.
    if (!step.acted) {
        chosen->setChecked(false);
        return;
    }
    if (!step.message) {
        auto* group = qobject_cast<QGroupBox*>(chosen->parentWidget());
        chosen->setStyleSheet(limeOption);
        // An answered group is locked except for the chosen option. BirdGroupPanel is exempt
        // because several of its boxes may be ticked together and the rest must stay usable.
        if (group && group != BirdGroupPanel) {
            for (QCheckBox* other : boxesOf(group))
                if (other != chosen) {
                    other->setStyleSheet(QString());
                    other->setEnabled(false);
                }
            group->setStyleSheet(silverGroup);
        }
        // A best bird within a bird group is two choices in one, so the matching box in BirdsGroup
        // is ticked as well. BestHenBox leading on to Places ticks BirdGroupBox, and
        // YesBestBirdBox ticks BestBirdBox. No clicked signal follows, so the wizard is not asked
        // again.
        if (step.next == WizardGroup::Places && (chosen->parentWidget() == BestBirdPanel || chosen == YesBestBirdBox))
            findChild<QCheckBox*>(chosen == YesBestBirdBox ? QStringLiteral("BestBirdBox")
                                                          : QStringLiteral("BirdGroupBox"))
                ->setChecked(true);
    } else {
        // With a message the tick is taken back, but the group stays open and coloured, so the
        // user can choose again.
        chosen->setChecked(false);
    }
    // This comes last because the step may open a group; locking and colouring after it could undo
    // that.
    follow(step);
}

// Carries out a step. `field` is the input the step was read from, if there was one, and gets the
// focus back when the wizard asks for it.
void TNormalSchemePanel::follow(const schemes::WizardStep& step, QWidget* field)
{
    // The flags are passed on before any message or host call, so the host already sees the new
    // state while those run.
    syncFlags();
    // A message ends the step here: no group is opened and nothing is calculated.
    if (step.message) {
        ui::messages().info(QString::fromStdString(*step.message));
        if (step.focusField && field)
            field->setFocus();
        return;
    }
    if (step.racePlacesVar)
        m_host.setRacePlacesVariable();
    // The first three targets after None leave this panel, and the run pauses there. It resumes
    // through SelectionCompleted(), PointsCompleted() or RacePlacesCloseClick(), each of which
    // asks the wizard for the next step.
    switch (step.next) {
    case WizardGroup::None: break;
    case WizardGroup::Picker: m_host.showPicker(m_definition.newSchemeName(), m_definition.listKind()); break;
    case WizardGroup::PointsList: m_host.showPointsList(m_definition.listKind()); break;
    case WizardGroup::RacePlaces: m_host.bringToFront(WorkPanel::RacePlaces); break;
    case WizardGroup::Start: endDefinition(); break;
    default:
        // A step without a group in the map opens nothing.
        if (auto it = m_groups.find(step.next); it != m_groups.end())
            openGroup(it->second);
        if (step.next == WizardGroup::PlacesNumber)
            PlacesEdit->setFocus();
        break;
    }
    // The calculation starts after the switch, when the panels are already set. The name is still
    // at hand even if endDefinition() has run, since that clears only the edit field and not the
    // wizard's copy.
    if (step.calculate)
        m_host.calculateNewScheme(m_definition.newSchemeName());
}

void TNormalSchemePanel::endDefinition()
{
    SchemeNameEdit->clear();
    m_host.showStart();
}

void TNormalSchemePanel::SchemeNameEditExit()
{
    // A refused name brings its message and, if the wizard asks for it, the focus back to this
    // field.
    const auto step = m_definition.acceptName(SchemeNameEdit->text().toStdString());
    if (step.message) {
        follow(step, SchemeNameEdit);
        return;
    }
    // The groups are reset only when the wizard moves on to the races. With any other answer the
    // ticks already made stay as they are.
    if (step.next == WizardGroup::Races) {
        disableOptions();
        openGroup(RacesGroup);
    }
}

void TNormalSchemePanel::NomOKBtnClick() { follow(m_definition.nominate(NominationEdit->text().toStdString())); }

void TNormalSchemePanel::AcceptNumberBtnClick()
{
    // PlacesEdit is handed over so that the focus can return to it when the number is refused.
    follow(m_definition.acceptNumber(PlacesEdit->text().toStdString()), PlacesEdit);
}

void TNormalSchemePanel::RacePlacesCloseClick()
{
    // This panel comes forward first because the step may bring up another one, which then has to
    // end on top.
    m_host.bringToFront(WorkPanel::NormalScheme);
    follow(m_definition.closeRacePlaces());
}

void TNormalSchemePanel::SelectionCompleted()
{
    // The wizard is asked before the panel changes, but its step is carried out afterwards, for
    // the same reason as in RacePlacesCloseClick().
    const auto step = m_definition.selectionCompleted();
    m_host.bringToFront(WorkPanel::NormalScheme);
    follow(step);
}

// The step alone decides what comes to the front here; the panel is not brought forward
// beforehand.
void TNormalSchemePanel::PointsCompleted() { follow(m_definition.pointsCompleted()); }

// Joins the run at the places question for a scheme named by the caller. The name is set directly,
// without acceptName(), and the earlier groups are not asked.
void TNormalSchemePanel::placesFor(const std::string& scheme)
{
    m_definition.setNewSchemeName(scheme);
    m_host.bringToFront(WorkPanel::NormalScheme);
    openGroup(PlacesGroup);
}

void TNormalSchemePanel::LimitBoxClick()
{
    // Unticked, both groups of the places controls come back, as after "Accept Numbers".
    if (!LimitBox->isChecked()) {
        LimitPanel->hide();
        PlacesGroup->show();
        VariableGroup->show();
        return;
    }
    // The limits are fetched each time the box is ticked, so numbers typed earlier but not
    // accepted are replaced. The fields are filled before the panel is shown.
    const schemes::LimitFields fields = schemes::openMemberLimits(m_host.database());
    DayLimitEdit->setText(QString::fromStdString(fields.day));
    NightLimitEdit->setText(QString::fromStdString(fields.overnight));
    FullLimitEdit->setText(QString::fromStdString(fields.fullRace));
    PlacesGroup->hide();
    VariableGroup->hide();
    LimitPanel->show();
}

void TNormalSchemePanel::AcceptNumbersBtnClick()
{
    // The values are matched by position: day, overnight, full race.
    const schemes::LimitFields typed{DayLimitEdit->text().toStdString(), NightLimitEdit->text().toStdString(),
                                     FullLimitEdit->text().toStdString()};
    const auto outcome = schemes::acceptMemberLimits(m_host.database(), typed);
    if (outcome.message) {
        ui::messages().info(QString::fromStdString(*outcome.message));
        // badField is an index into this array, so the order must match the one
        // acceptMemberLimits() counts in: a value of 1 puts the cursor in NightLimitEdit.
        // LimitPanel stays open with the typed numbers for correction.
        QLineEdit* fields[] = {DayLimitEdit, NightLimitEdit, FullLimitEdit};
        fields[outcome.badField]->setFocus();
        return;
    }
    LimitPanel->hide();
    // Unticking by code emits no clicked signal, so LimitBoxClick() does not run and the places
    // groups are shown again by hand below.
    LimitBox->setChecked(false);
    PlacesGroup->show();
    VariableGroup->show();
    SchemeNameEdit->clear();
    showLimitFigure();
    m_host.showStart();
    // This follows showStart() so that the present panel ends up in front of whatever that call
    // shows.
    m_host.bringToFront(WorkPanel::NormalScheme);
    // No scheme name: only the races' limits and positions are worked out again.
    m_definition.setNewSchemeName(std::string());
    m_host.calculateNewScheme(std::string());
}

// Only watches: events are passed on to the base class, so the fields and boxes behave as usual.
// It sees those widgets on which the filter was installed.
bool TNormalSchemePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == SchemeNameEdit) {
            // Entering the name field tells the wizard that a name is being given, and it is the
            // moment at which the limits become available; typing then disables them.
            m_definition.enterName();
            LimitBox->setEnabled(true);
        } else if (auto* widget = qobject_cast<QWidget*>(watched)) {
            // The parent tells which question a box belongs to. Only the races and the bird group
            // panel have an entry call of their own; focus in other groups changes nothing in the
            // wizard.
            if (widget->parentWidget() == RacesGroup)
                m_definition.enterRaces();
            else if (widget->parentWidget() == BirdGroupPanel)
                m_definition.enterBirdGroupPanel();
        }
        syncFlags();
    }
    return QWidget::eventFilter(watched, event);
}
