#include "TVasteOpsitWindow.h"

#include "TKlubLysWindow.h"
#include "level_registry.h"
#include "organisation_opening.h"
#include "organisation_rename.h"
#include "province_list.h"
#include "ui/aqua_focus.h"
#include "ui/data_edit.h"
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
#include <QKeyEvent>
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
        return;
    }
}

QLabel* namedLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

ui::DataEdit* namedEdit(const char* name, int maxLength, QWidget* parent)
{
    auto* edit = new ui::DataEdit(parent);
    edit->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

QPushButton* namedButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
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

void TVasteOpsitWindow::buildControls()
{
    Label1 = namedLabel("Label1", QStringLiteral("As first time User please enter ALL the Fixed Information"), this);
    Label2 = namedLabel("Label2", QStringLiteral("NB:  Please ensure that your date is set to MM/DD/YY "), this);
    Label3 = namedLabel(
        "Label3", QStringLiteral("It is important that ALL items are  filled in NOW as this  directs future program action"),
        this);
    Label4 = namedLabel("Label4", QStringLiteral("These values can be changed at any time  later on "), this);

    OrgNameLabel = namedLabel("OrgNameLabel", QStringLiteral("Organisation Name"), this);
    OrgNameEdit = namedEdit("OrgNameEdit", 30, this);
    RaceSecLabel = namedLabel("RaceSecLabel", QStringLiteral("Racing Secretary Name"), this);
    RaceSecEdit = namedEdit("RaceSecEdit", 30, this);
    SecTelLabel = namedLabel("SecTelLabel", QStringLiteral("Racing Secretary Telephone No"), this);
    SecTelEdit = namedEdit("SecTelEdit", 15, this);

    MeasureGroup = new QGroupBox(QStringLiteral("Distance Measurement Preference"), this);
    MeasureGroup->setObjectName(QStringLiteral("MeasureGroup"));
    KmButton = new QRadioButton(QStringLiteral("Kilometers"), MeasureGroup);
    KmButton->setObjectName(QStringLiteral("KmButton"));
    MilesButton = new QRadioButton(QStringLiteral("Miles"), MeasureGroup);
    MilesButton->setObjectName(QStringLiteral("MilesButton"));
    auto* units = new QHBoxLayout(MeasureGroup);
    units->addWidget(KmButton);
    units->addWidget(MilesButton);

    VarLimitLabel = namedLabel("VarLimitLabel", QStringLiteral("Seconds per Hour Allowed for Clocks"), this);
    VarLimitEdit = namedEdit("VarLimitEdit", 0, this);
    VarLimitEdit->setToolTip(QStringLiteral("The seconds per hour allowed before penalties are imposed"));
    VarLimitExample = namedLabel("VarLimitExample", QStringLiteral("i.e:  2 Seconds = 2.00"), this);

    ProvinceLabel = namedLabel("ProvinceLabel", QStringLiteral("Select Province/State for Organisation"), this);
    ProvinceList = new ui::LookupList(this);
    ProvinceList->setObjectName(QStringLiteral("ProvinceList"));
    ProvinceList->setMaxVisibleItems(9);

    FixOKButton = namedButton("FixOKButton", QStringLiteral("OK"), this);
    ProvBitBtn = namedButton("ProvBitBtn", QStringLiteral("Change Provinces"), this);
    BitBtn1 = namedButton("BitBtn1", QStringLiteral("Change Clubs"), this);

    auto* fields = new QGridLayout;
    int row = 0;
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
    ProvinceList->bind(&m_provSource, "Province");

    for (ui::DataEdit* edit : {OrgNameEdit, RaceSecEdit, SecTelEdit, VarLimitEdit})
        edit->installEventFilter(this);

    connect(ProvinceList, &ui::LookupList::picked, this, ui::guard([this](const QString& key) { pickProvince(key); }));
    connect(FixOKButton, &QPushButton::clicked, this, ui::guard([this] { FixOKButtonClick(); }));
    connect(ProvBitBtn, &QPushButton::clicked, this, ui::guard([this] { ProvBitBtnClick(); }));
    connect(BitBtn1, &QPushButton::clicked, this, ui::guard([this] { BitBtn1Click(); }));
    ui::installAquaFocus(this);
}

void TVasteOpsitWindow::FormShow()
{
    for (auto [table, name] : {std::pair{&m_provList, "ProvList"}, {&m_fixList, "FixList"}}) {
        app::closeAndUnbind(*table);
        table->setDatabase(app::organisationAlias);
        table->setTableName(name);
        table->open();
    }
    BitBtn1->setVisible(ui::shared().organisationLevel != ui::levelInfo(ui::Level::Club).code);
    OrgNameEdit->setFocus();

    m_fixList.first();
    if (m_fixList.hasRow()) {
        OldOrganisationName = m_fixList.asString("OrgName");
    } else {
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

void TVasteOpsitWindow::FixOKButtonClick()
{
    if (OrgNameEdit->text().trimmed().isEmpty()) {
        ui::messages().info(nameMissing);
        OrgNameEdit->setFocus();
        return;
    }
    writeFieldsBack();
    if (m_fixList.asString("Province").empty()) {
        ui::messages().info(provinceMissing);
        ProvinceList->setFocus();
        return;
    }
    if (m_fixList.state() == store::Table::State::Browse)
        m_fixList.edit();
    m_fixList.setString("Measure", MilesButton->isChecked() ? storedMiles : storedKm);
    m_fixList.post();

    const std::string newName = m_fixList.asString("OrgName");
    const app::OrganisationRenameCascade rename(app::organisationAlias, ui::shared().organisationLevel);
    if (app::OrganisationRenameCascade::applies(OldOrganisationName, newName)) {
        showOnOptionWindow(newName);
        rename.run(OldOrganisationName, newName);
    }
    accept();
}

void TVasteOpsitWindow::ProvBitBtnClick()
{
    postScreen();
    app::ProvinceListSwap(m_provList).run();
    m_provSource.refresh();
    ProvinceList->setKey(ui::fieldText(m_fixList, "Province"));
}

void TVasteOpsitWindow::BitBtn1Click()
{
    TKlubLysWindow clubs;
    ui::showModal(clubs);
}

void TVasteOpsitWindow::FormClose()
{
    // Closing drops whatever was typed but not posted.
    app::closeAndUnbind(m_provList);
    app::closeAndUnbind(m_fixList);
}

// Called when the seconds field is left by key only: a list dropped under a mouse
// press would swallow the click that left the field.
void TVasteOpsitWindow::VarLimitEditExit() { ProvinceList->showPopup(); }

bool TVasteOpsitWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<ui::DataEdit*>(watched);
    if (!edit || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool tabOut = edit == VarLimitEdit && key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier;
    if (!enter && !tabOut)
        return QDialog::eventFilter(watched, event);
    // The field takes its text first: a refused number keeps the focus where it is,
    // with one message, as leaving the field would give.
    if (ui::runGuarded([edit] { edit->writeBack(); }))
        moveOn(edit);
    return true;
}

void TVasteOpsitWindow::moveOn(ui::DataEdit* from)
{
    if (from == OrgNameEdit)
        RaceSecEdit->setFocus();
    else if (from == RaceSecEdit)
        SecTelEdit->setFocus();
    else if (from == SecTelEdit)
        (MilesButton->isChecked() ? MilesButton : KmButton)->setFocus();
    else if (from == VarLimitEdit) {
        ProvinceList->setFocus();
        VarLimitEditExit();
    }
}

void TVasteOpsitWindow::pickProvince(const QString& province)
{
    if (m_fixList.state() == store::Table::State::Browse)
        m_fixList.edit();
    ui::setFieldText(m_fixList, "Province", province);
}

void TVasteOpsitWindow::writeFieldsBack()
{
    for (ui::DataEdit* edit : {OrgNameEdit, RaceSecEdit, SecTelEdit, VarLimitEdit})
        edit->writeBack();
}

void TVasteOpsitWindow::postScreen()
{
    writeFieldsBack();
    if (m_fixList.state() != store::Table::State::Browse)
        m_fixList.post();
}
