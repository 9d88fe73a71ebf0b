/*
 * Offers two pairs of radio buttons for the registration rules and stores a rule the moment its
 * button becomes checked. FormShow opens the table, reads both options and checks the matching
 * buttons, which runs through the same storing code as a user's click. BitBtn1 therefore has
 * nothing left to save and only ends the dialog.
 */
#include "TNomSpecifyWindow.h"

#include "catalogue/organisation_alias.h"
#include "registers/bird_registration.h"
#include "registers/register_tables.h"
#include "store/bound_table.h"
#include "ui/controls.h"
#include "ui/guard.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Qt makes radio buttons exclusive among those with the same parent. Moving each pair into its own
// box lets one button of each pair be checked; left together under the window, all four would form
// one group and choosing a team rule would undo the flying rule.
QGroupBox* group(QWidget* parent, const QString& title, QRadioButton* first, QRadioButton* second)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    first->setParent(box);
    second->setParent(box);
    layout->addWidget(first);
    layout->addWidget(second);
    return box;
}

}

TNomSpecifyWindow::TNomSpecifyWindow(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("NomSpecifyWindow"));
    setWindowTitle(QStringLiteral("Specify Bird Registration Criteria"));

    auto* heading = new QLabel(QStringLiteral("Specify how Bird Registration must be applied"), this);
    ui::setTitleFont(*heading, 1.2);
    RadioButton1 = ui::named<QRadioButton>(this, "RadioButton1", QStringLiteral("Only Registered Birds may be Flown"));
    RadioButton2 = ui::named<QRadioButton>(this, "RadioButton2",
                                           QStringLiteral("Any Bird may fly - No registration needed"));
    RadioButton3 = ui::named<QRadioButton>(this, "RadioButton3",
                                           QStringLiteral("Birds need not be registered for each team"));
    RadioButton4 = ui::named<QRadioButton>(this, "RadioButton4",
                                           QStringLiteral("The birds for each team must be registered seperately"));
    BitBtn1 = ui::named<QPushButton>(this, "BitBtn1", QStringLiteral("Accept"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(group(this, QStringLiteral("Applicable to All Birds"), RadioButton1, RadioButton2));
    layout->addWidget(
        group(this, QStringLiteral("Applicable to where more than one team is flown"), RadioButton3, RadioButton4));
    layout->addWidget(BitBtn1);

    using registers::FlyingRule;
    using registers::TeamRule;
    // A change of choice toggles two buttons, the one going off and the one coming on, and only
    // the latter may store its rule. Without an open table nothing is stored. The rule's type is
    // left open so that both kinds of rule can use this helper.
    const auto storeOn = [this](QRadioButton* button, auto rule) {
        connect(button, &QRadioButton::toggled, this, ui::guard([this, rule](bool checked) {
                    if (checked && m_fixList.isOpen())
                        registers::storeRule(m_fixList, rule);
                }));
    };
    storeOn(RadioButton1, FlyingRule::OnlyRegistered);
    storeOn(RadioButton2, FlyingRule::AnyBird);
    storeOn(RadioButton3, TeamRule::Shared);
    storeOn(RadioButton4, TeamRule::Apart);
    connect(BitBtn1, &QPushButton::clicked, this, ui::guard([this] { BitBtn1Click(); }));
}

TNomSpecifyWindow::~TNomSpecifyWindow() = default;

void TNomSpecifyWindow::FormShow()
{
    store::closeAndUnbind(m_fixList);
    m_fixList.setDatabase(catalogue::organisationAlias);
    m_fixList.setTableName(registers::fixedInformationTable);
    m_fixList.open();
    m_fixList.first();
    // Both options are read before any button is checked, because checking one already writes to
    // this table. A table without a row counts as two empty values.
    const std::string regOption = m_fixList.hasRow() ? m_fixList.asString("RegOption") : std::string();
    const std::string regTOption = m_fixList.hasRow() ? m_fixList.asString("RegTOption") : std::string();
    // Checking a choice stores it, so an empty value is stored as the choice it shows.
    if (const auto rule = registers::flyingRuleOf(regOption))
        (*rule == registers::FlyingRule::OnlyRegistered ? RadioButton1 : RadioButton2)->setChecked(true);
    // If the stored text gives no rule, neither button of the pair is checked and nothing is
    // written.
    if (const auto rule = registers::teamRuleOf(regTOption))
        (*rule == registers::TeamRule::Apart ? RadioButton4 : RadioButton3)->setChecked(true);
}

void TNomSpecifyWindow::BitBtn1Click() { accept(); }

void TNomSpecifyWindow::FormClose() { store::closeAndUnbind(m_fixList); }
