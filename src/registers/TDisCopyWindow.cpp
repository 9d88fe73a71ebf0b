/*
 * Copies one member's distances to another with two picks and no confirming button. The first list
 * sets m_from, and a pick in the second list runs the copy from m_from to the member picked. Both
 * lists draw on the one members table, which is open from FormShow to FormClose. Label3 carries
 * the success text, while a failure is told in a message.
 */
#include "TDisCopyWindow.h"

#include "catalogue/organisation_alias.h"
#include "registers/distance_copy.h"
#include "registers/register_tables.h"
#include "registers/station_controls.h"
#include "store/bound_table.h"
#include "ui/aqua_focus.h"
#include "ui/controls.h"
#include "ui/data_source.h"
#include "ui/guard.h"
#include "ui/lookup_list.h"
#include "ui/messages.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDisCopyWindow::TDisCopyWindow(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("DisCopyWindow"));
    setWindowTitle(QStringLiteral("Copy distances from one member to another"));
    m_source = new ui::DataSource(m_members, this);
    Label1 = ui::named<QLabel>(this, "Label1", QStringLiteral("Member to copy FROM"));
    DBLookupComboBox1 = ui::named<ui::LookupList>(this, "DBLookupComboBox1");
    Label2 = ui::named<QLabel>(this, "Label2", QStringLiteral("Member to Copy TO"));
    DBLookupComboBox2 = ui::named<ui::LookupList>(this, "DBLookupComboBox2");
    // The lists show MemberName, and what arrives with a pick is the MemNo, so the copy works on
    // numbers and not on names.
    for (ui::LookupList* list : {DBLookupComboBox1, DBLookupComboBox2})
        list->bind(m_source, "MemberName", "MemNo");
    Label3 = ui::named<QLabel>(this, "Label3");
    ui::setTitleFont(*Label3, 1.2);
    BitBtn1 = registers::plainButton(this, "BitBtn1", QStringLiteral("Close"));
    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, DBLookupComboBox1, Label2, DBLookupComboBox2, Label3,
                                                      BitBtn1})
        layout->addWidget(w);

    connect(DBLookupComboBox1, &ui::LookupList::picked, this,
            ui::guard([this](const QString& memNo) { DBLookupComboBox1Click(memNo); }));
    connect(DBLookupComboBox2, &ui::LookupList::picked, this,
            ui::guard([this](const QString& memNo) { DBLookupComboBox2Click(memNo); }));
    connect(BitBtn1, &QPushButton::clicked, this, ui::guard([this] { BitBtn1Click(); }));
    ui::installAquaFocus(this);
}

TDisCopyWindow::~TDisCopyWindow() = default;

void TDisCopyWindow::FormShow()
{
    store::openBound(m_members, catalogue::organisationAlias, registers::membersTable);
    m_source->refresh();
    // An empty m_from means that no source has been picked, which the second list's handler tests
    // for.
    m_from.clear();
    Label3->clear();
    DBLookupComboBox1->setCurrentIndex(-1);
    DBLookupComboBox2->setCurrentIndex(-1);
    DBLookupComboBox1->setFocus();
}

void TDisCopyWindow::DBLookupComboBox1Click(const QString& memNo)
{
    m_from = registers::str(memNo);
    // The status spoke of the former source member, so it goes as soon as another is picked.
    Label3->clear();
    DBLookupComboBox2->setFocus();
}

void TDisCopyWindow::DBLookupComboBox2Click(const QString& memNo)
{
    // A target picked before a source is undone: the second list is set back to no choice and the
    // focus goes to the first, so the target has to be picked again.
    if (m_from.empty()) {
        ui::messages().info(QLatin1String(registers::copyFromMissingText));
        DBLookupComboBox2->setCurrentIndex(-1);
        DBLookupComboBox1->setFocus();
        return;
    }
    // The result is compared with zero to tell that nothing was copied; the old status is cleared
    // before the message, so that it does not stand behind it. m_from is kept after a copy:
    // picking 12 as source, then 15 and then 18 as targets, copies 12 to 15 and 12 to 18.
    if (registers::copyDistances(catalogue::organisationAlias, m_from, registers::str(memNo)) == 0) {
        Label3->clear();
        ui::messages().info(QLatin1String(registers::nothingCopiedText));
        return;
    }
    Label3->setText(QLatin1String(registers::distancesCopiedText));
}

void TDisCopyWindow::BitBtn1Click() { close(); }

void TDisCopyWindow::FormClose()
{
    store::closeAndUnbind(m_members);
    m_source->refresh();
}
