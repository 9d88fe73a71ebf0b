/*
 * Edits one table row through bound fields, and keeps the organisation's name in step wherever it
 * is stored. FormShow opens both tables, makes sure a row exists and remembers its name; the
 * handlers then write into that row, and postScreen is the single place that posts it, alone or
 * together with a rename. The province list reads its choices from one table while the chosen key
 * belongs to the other, so it is carried across by hand in both directions. FormClose lets both
 * tables go, so the handlers may run only between the two.
 */
#include "TVasteOpsitWindow.h"

#include "TKlubLysWindow.h"
#include "organisation/level_registry.h"
#include "organisation/organisation_opening.h"
#include "organisation_rename.h"
#include "province_list.h"
#include "catalogue/organisation_alias.h"
#include "store/bound_table.h"
#include "ui/aqua_focus.h"
#include "ui/controls.h"
#include "ui/data_edit.h"
#include "ui/field_stepping.h"
#include "ui/field_text.h"
#include "ui/guard.h"
#include "ui/lookup_list.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/shared_values.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const QString nameMissing = QStringLiteral("The Organisation Name MUST be entered!");
const QString provinceMissing = QStringLiteral("The Province/State for the Organisation MUST be selected!");

// `Measure` as stored; anything but "Miles" reads as kilometres.
constexpr const char* storedMiles = "Miles";
constexpr const char* storedKm = "Km";

// The main option window is reached by name: it is built apart from this window
// and need not exist. Its caption follows the name other windows store.
void showOnOptionWindow(const std::string& name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() != QLatin1String("HoofOpsie"))
            continue;
        if (auto* tag = window->findChild<QLabel*>(QStringLiteral("KlubTag")))
            tag->setText(QString::fromStdString(name));
        // The first window with that object name ends the search, whether or not it holds the
        // label.
        return;
    }
}

ui::DataEdit* namedEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* edit = ui::named<ui::DataEdit>(parent, name);
    // A length of 0 means no limit is set here, as for the seconds field.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = ui::named<QPushButton>(parent, name, caption);
    // Enter moves between the fields; it must never press a button.
    button->setAutoDefault(false);
    return button;
}

}

TVasteOpsitWindow::TVasteOpsitWindow(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("VasteOpsitWindow"));
    setWindowTitle(QStringLiteral("Fixed Information"));
    buildControls();
}

TVasteOpsitWindow::~TVasteOpsitWindow() = default;

// The controls must all exist before the bindings, the focus steps and the connections at the end,
// which use their pointers. No table is open yet: binding only names the source and the column,
// and FormShow brings the data.
void TVasteOpsitWindow::buildControls()
{
    Label1 = ui::named<QLabel>(this, "Label1",
                               QStringLiteral("As first time User please enter ALL the Fixed Information"));
    Label2 = ui::named<QLabel>(this, "Label2",
                               QStringLiteral("NB:  Please ensure that your date is set to MM/DD/YY "));
    Label3 = ui::named<QLabel>(
        this, "Label3",
        QStringLiteral("It is important that ALL items are  filled in NOW as this  directs future program action"));
    Label4 = ui::named<QLabel>(this, "Label4",
                               QStringLiteral("These values can be changed at any time  later on "));

    OrgNameLabel = ui::named<QLabel>(this, "OrgNameLabel", QStringLiteral("Organisation Name"));
    OrgNameEdit = namedEdit(this, "OrgNameEdit", 30);
    RaceSecLabel = ui::named<QLabel>(this, "RaceSecLabel", QStringLiteral("Racing Secretary Name"));
    RaceSecEdit = namedEdit(this, "RaceSecEdit", 30);
    SecTelLabel = ui::named<QLabel>(this, "SecTelLabel", QStringLiteral("Racing Secretary Telephone No"));
    SecTelEdit = namedEdit(this, "SecTelEdit", 15);

    MeasureGroup = ui::named<QGroupBox>(this, "MeasureGroup", QStringLiteral("Distance Measurement Preference"));
    // Both buttons have the group box as parent, which makes them exclude each other. Looking at
    // MilesButton alone is therefore enough to tell the unit.
    KmButton = ui::named<QRadioButton>(MeasureGroup, "KmButton", QStringLiteral("Kilometers"));
    MilesButton = ui::named<QRadioButton>(MeasureGroup, "MilesButton", QStringLiteral("Miles"));
    auto* units = new QHBoxLayout(MeasureGroup);
    units->addWidget(KmButton);
    units->addWidget(MilesButton);

    VarLimitLabel =
        ui::named<QLabel>(this, "VarLimitLabel", QStringLiteral("Seconds per Hour Allowed for Clocks"));
    VarLimitEdit = namedEdit(this, "VarLimitEdit", 0);
    VarLimitEdit->setToolTip(QStringLiteral("The seconds per hour allowed before penalties are imposed"));
    VarLimitExample = ui::named<QLabel>(this, "VarLimitExample", QStringLiteral("i.e:  2 Seconds = 2.00"));

    ProvinceLabel =
        ui::named<QLabel>(this, "ProvinceLabel", QStringLiteral("Select Province/State for Organisation"));
    ProvinceList = ui::named<ui::LookupList>(this, "ProvinceList");
    ProvinceList->setMaxVisibleItems(9);

    FixOKButton = namedButton(this, "FixOKButton", QStringLiteral("OK"));
    ProvBitBtn = namedButton(this, "ProvBitBtn", QStringLiteral("Change Provinces"));
    BitBtn1 = namedButton(this, "BitBtn1", QStringLiteral("Change Clubs"));

    auto* fields = new QGridLayout;
    int row = 0;
    // A null label leaves the first column empty, and the row number advances with the field
    // either way: the measure group lands in row 3, the seconds field in row 4 and its example in
    // row 5.
    for (auto [label, field] : {std::pair<QWidget*, QWidget*>{OrgNameLabel, OrgNameEdit},
                                {RaceSecLabel, RaceSecEdit},
                                {SecTelLabel, SecTelEdit},
                                {nullptr, MeasureGroup},
                                {VarLimitLabel, VarLimitEdit},
                                {nullptr, VarLimitExample},
                                {ProvinceLabel, ProvinceList}}) {
        if (label)
            fields->addWidget(label, row, 0);
        fields->addWidget(field, row++, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FixOKButton);
    buttons->addWidget(ProvBitBtn);
    buttons->addWidget(BitBtn1);
    auto* layout = new QVBoxLayout(this);
    for (QLabel* text : {Label1, Label2, Label3, Label4})
        layout->addWidget(text);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    OrgNameEdit->bind(&m_fixSource, "OrgName");
    RaceSecEdit->bind(&m_fixSource, "RaceSec");
    SecTelEdit->bind(&m_fixSource, "SecTel");
    VarLimitEdit->bind(&m_fixSource, "VarLimit");
    // Bound to the province table, which supplies the choices. The organisation's own province is
    // in FixList, so FormShow sets it with setKey and pickProvince writes it back.
    ProvinceList->bind(&m_provSource, "Province");

    stepThroughFields();

    connect(ProvinceList, &ui::LookupList::picked, this, ui::guard([this](const QString& key) { pickProvince(key); }));
    connect(FixOKButton, &QPushButton::clicked, this, ui::guard([this] { FixOKButtonClick(); }));
    connect(ProvBitBtn, &QPushButton::clicked, this, ui::guard([this] { ProvBitBtnClick(); }));
    connect(BitBtn1, &QPushButton::clicked, this, ui::guard([this] { BitBtn1Click(); }));
    ui::installAquaFocus(this);
}

// Runs at each showing, and has to leave FixList on a row before the sources are refreshed, since
// the fields are filled from that row.
void TVasteOpsitWindow::FormShow()
{
    store::openBound(m_provList, catalogue::organisationAlias, "ProvList");
    store::openBound(m_fixList, catalogue::organisationAlias, "FixList");
    // At club level the member clubs button is hidden.
    BitBtn1->setVisible(race::findLevel(ui::shared().organisationLevel) != race::Level::Club);
    OrgNameEdit->setFocus();

    m_fixList.first();
    if (m_fixList.hasRow()) {
        OldOrganisationName = m_fixList.asString("OrgName");
    } else {
        // An empty table gets a blank row, posted at once, so the fields have a row to edit. The
        // remembered name is cleared because there is no earlier name to rename from.
        m_fixList.append();
        m_fixList.post();
        m_fixList.first();
        OldOrganisationName.clear();
    }
    m_fixSource.refresh();
    m_provSource.refresh();
    ProvinceList->setKey(ui::fieldText(m_fixList, "Province"));
    (m_fixList.asString("Measure") == storedMiles ? MilesButton : KmButton)->setChecked(true);
}

// The checks run from name to province, each putting the focus on what is missing. The fields are
// written into the row before the province check, so a return there leaves the row changed but not
// posted; a later OK can still post it, and closing drops it.
void TVasteOpsitWindow::FixOKButtonClick()
{
    if (OrgNameEdit->text().trimmed().isEmpty()) {
        ui::messages().info(nameMissing);
        OrgNameEdit->setFocus();
        return;
    }
    for (ui::DataEdit* edit : {OrgNameEdit, RaceSecEdit, SecTelEdit, VarLimitEdit})
        edit->writeBack();
    // Read from the row and not from the list on screen: only a province that reached FixList
    // counts.
    if (m_fixList.asString("Province").empty()) {
        ui::messages().info(provinceMissing);
        ProvinceList->setFocus();
        return;
    }
    if (postScreen())
        accept();
}

// Also called by ProvBitBtnClick, which makes no checks of its own, so the name is tested again
// here. The province is not tested, which lets a user whose province is not on the list yet go and
// change the list.
bool TVasteOpsitWindow::postScreen()
{
    if (OrgNameEdit->text().trimmed().isEmpty()) {
        ui::messages().info(nameMissing);
        OrgNameEdit->setFocus();
        return false;
    }
    for (ui::DataEdit* edit : {OrgNameEdit, RaceSecEdit, SecTelEdit, VarLimitEdit}) {
        edit->writeBack();
        // Stops before the post at the first field still holding refused text, and puts the focus
        // there.
        if (edit->refused()) {
            edit->setFocus();
            return false;
        }
    }
    // The row may already be in edit from a field or a picked province; only a browsing table is
    // switched to edit before the measure is set.
    if (m_fixList.state() == store::Table::State::Browse)
        m_fixList.edit();
    m_fixList.setString("Measure", MilesButton->isChecked() ? storedMiles : storedKm);

    // With no rename to carry, the row is posted alone and no other table is touched.
    if (!app::OrganisationRenameCascade::applies(OldOrganisationName, m_fixList.asString("OrgName"))) {
        m_fixList.post();
        return true;
    }
    // FixList, the members, the settled races and KlubTag never disagree on the name.
    const app::OrganisationRenameCascade rename(catalogue::organisationAlias, ui::shared().organisationLevel);
    // The cascade posts the FixList row itself, so there is no separate post on this path. The
    // remembered name and the caption move on only when it reports success.
    if (rename.post(m_fixList, OldOrganisationName)) {
        // The window may stay open after this, as under Change Provinces. If "A" became "B" there,
        // a later OK compares "B" with the screen and does not start again from "A".
        OldOrganisationName = m_fixList.asString("OrgName");
        showOnOptionWindow(OldOrganisationName);
    }
    return true;
}

// The screen is posted first, and a refusal there leaves the province list untouched. The window
// stays open afterwards.
void TVasteOpsitWindow::ProvBitBtnClick()
{
    if (!postScreen())
        return;
    app::ProvinceListSwap(m_provList).run();
    // The list is read again after the swap, then the key is set again from FixList, so the
    // selection follows the stored province and not the list's old state.
    m_provSource.refresh();
    ProvinceList->setKey(ui::fieldText(m_fixList, "Province"));
}

void TVasteOpsitWindow::BitBtn1Click()
{
    // Built for this one showing and destroyed on return. Nothing is posted here first: text typed
    // in this window stays as it is, still waiting for OK.
    TKlubLysWindow clubs;
    ui::showModal(clubs);
}

void TVasteOpsitWindow::FormClose()
{
    // Closing drops whatever was typed but not posted.
    store::closeAndUnbind(m_provList);
    store::closeAndUnbind(m_fixList);
}

// Called when the seconds field is left by key only: a list dropped under a mouse
// press would swallow the click that left the field.
void TVasteOpsitWindow::VarLimitEditExit() { ProvinceList->showPopup(); }

void TVasteOpsitWindow::stepThroughFields()
{
    auto* stepping = new ui::FieldStepping(this);
    stepping->setOrder({OrgNameEdit, RaceSecEdit, SecTelEdit});
    // The target is worked out at the moment of the step, so the focus goes to whichever unit is
    // checked then.
    stepping->route(SecTelEdit, [this]() -> QWidget* { return MilesButton->isChecked() ? MilesButton : KmButton; });
    stepping->route(VarLimitEdit, [this]() -> QWidget* { return ProvinceList; });
    // Tab is added for this field so that leaving it by Tab also drops the province list, as Enter
    // does.
    stepping->alsoStepOn(VarLimitEdit, Qt::Key_Tab);
    stepping->setAfterStep(VarLimitEdit, [this] { VarLimitEditExit(); });
    // The field takes its text first: a refused number keeps the focus where it is,
    // with one message, as leaving the field would give.
    for (ui::DataEdit* edit : {OrgNameEdit, RaceSecEdit, SecTelEdit, VarLimitEdit})
        stepping->setLeaveCheck(edit, [edit] { return ui::runGuarded([edit] { edit->writeBack(); }); });
}

void TVasteOpsitWindow::pickProvince(const QString& province)
{
    // Picking a province only changes the row in memory; the post waits for postScreen. The state
    // check keeps an edit already begun by another field going.
    if (m_fixList.state() == store::Table::State::Browse)
        m_fixList.edit();
    ui::setFieldText(m_fixList, "Province", province);
}


