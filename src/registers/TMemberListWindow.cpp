/*
 * Lets one member be picked from a grid, with two edits that search by code or by last name as the
 * user types. A pick normally goes into the shared values and closes the window; in the failed
 * mode, told by the text of Label7, it goes into the short list and the window stays. FormShow
 * resets m_picked and opens both tables, and FormClose uses m_picked to tell a pick from a quit
 * before it closes them.
 */
#include "TMemberListWindow.h"

#include "catalogue/organisation_alias.h"
#include "registers/member_picker.h"
#include "registers/register_tables.h"
#include "store/bound_table.h"
#include "ui/aqua_focus.h"
#include "ui/button_label.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/data_source.h"
#include "ui/flag_label.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/shared_values.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TMemberListWindow::TMemberListWindow(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("MemberListWindow"));
    setWindowTitle(QStringLiteral("Select Member from List"));

    m_source = new ui::DataSource(m_members, this);
    MemberListGrid = ui::named<ui::DataGrid>(this, "MemberListGrid");
    MemberListGrid->bind(m_source, {{"MemNo", {}}, {"MemberName", {}}, {"Group", {}}, {"OrgName", {}}});
    MemNoLabel = ui::named<QLabel>(this, "MemNoLabel", QStringLiteral("Member Code"));
    MemNoEdit = ui::named<QLineEdit>(this, "MemNoEdit");
    LastNameLabel = ui::named<ui::ButtonLabel>(this, "LastNameLabel", QStringLiteral("Last Name"));
    LastNameEdit = ui::named<QLineEdit>(this, "LastNameEdit");
    QuitBitBtn = ui::named<QPushButton>(this, "QuitBitBtn", QStringLiteral("Quit without selecting Member"));
    QuitBitBtn->setAutoDefault(false);
    // Not put into the layout: its text serves as the switch between the two modes.
    Label7 = new ui::FlagLabel(QStringLiteral("Label7"), this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(MemNoLabel, 0, 0);
    layout->addWidget(MemNoEdit, 0, 1);
    layout->addWidget(LastNameLabel, 1, 0);
    layout->addWidget(LastNameEdit, 1, 1);
    layout->addWidget(MemberListGrid, 2, 0, 1, 2);
    layout->addWidget(QuitBitBtn, 3, 0, 1, 2);

    connect(MemberListGrid, &ui::DataGrid::cellClicked, this, ui::guard([this] { MemberListGridCellClick(); }));
    // Typing only: the member's number and name shown after a click in "Failed" mode find nothing.
    connect(MemNoEdit, &QLineEdit::textEdited, this, ui::guard([this] { MemNoEditChange(); }));
    connect(LastNameEdit, &QLineEdit::textEdited, this, ui::guard([this] { LastNameEditChange(); }));
    connect(QuitBitBtn, &QPushButton::clicked, this, ui::guard([this] { QuitBitBtnClick(); }));
    // Same handler as the quit button, so a click on this label leaves without a pick.
    connect(LastNameLabel, &ui::ButtonLabel::clicked, this, ui::guard([this] { QuitBitBtnClick(); }));
    ui::installAquaFocus(this);
    // The grid scrolls sideways through its columns.
    resize(600, 480);
}

TMemberListWindow::~TMemberListWindow() = default;

// The mode is read from the label at each call and not stored, so a change of its text takes
// effect at once.
bool TMemberListWindow::failedPickMode() const { return Label7->is(QLatin1String(registers::failedPickMode)); }

void TMemberListWindow::FormShow()
{
    m_picked = false;
    // In key order at every opening, whatever the last find used.
    store::openBound(m_members, catalogue::organisationAlias, registers::membersTable);
    store::openBound(m_shortList, catalogue::organisationAlias, registers::memberShortListTable);
    // The short list starts empty at each showing, in either mode, so it holds no members from an
    // earlier one.
    m_shortList.emptyTable();
    MemNoEdit->clear();
    LastNameEdit->clear();
    m_source->refresh();
    MemNoEdit->setFocus();
}

// Common search of both edits. The failed mode skips it, so there the rows stay in the order they
// were opened in.
void TMemberListWindow::find(bool byLastName, const QString& text)
{
    if (failedPickMode())
        return;
    // The index name is kept to see whether the search switched the order. Typing a first letter
    // under last name after opening in key order changes the index and refreshes the whole grid;
    // the second letter finds the index unchanged and only the row move is announced.
    const std::string before = m_members.indexName();
    registers::findMember(m_members, byLastName ? registers::MemberOrder::LastName : registers::MemberOrder::Code,
                          text.toStdString());
    if (m_members.indexName() != before)
        m_source->refresh();   // the grid shows the rows in the new order
    m_source->rowMoved();
}

void TMemberListWindow::MemNoEditChange() { find(false, MemNoEdit->text()); }

void TMemberListWindow::LastNameEditChange() { find(true, LastNameEdit->text()); }

void TMemberListWindow::MemberListGridCellClick()
{
    // Number and name are read before the modes part, as both need them.
    const std::string memNo = m_members.asString("MemNo");
    const std::string name = m_members.asString("MemberName");
    if (!failedPickMode()) {
        auto& shared = ui::shared();
        shared.selectedMemNo = memNo;
        shared.selectedMemberName = name;
        shared.selectedMemberGroup = m_members.asString("Group");
        // Has to be set before accept(), since FormClose would otherwise take the closing for a
        // quit and clear the number just stored.
        m_picked = true;
        accept();
        return;
    }
    // The short list decides about the member and answers with a text; an empty one means there is
    // nothing to tell.
    const registers::ShortListOutcome outcome = registers::addToShortList(m_shortList, memNo, name);
    if (!outcome.message.empty())
        ui::messages().info(QString::fromStdString(outcome.message));
    // setText does not emit textEdited, so filling the edits starts no search.
    MemNoEdit->setText(QString::fromStdString(memNo));
    LastNameEdit->setText(QString::fromStdString(name));
}

void TMemberListWindow::QuitBitBtnClick() { reject(); }

void TMemberListWindow::FormClose()
{
    // Quit, the close box and Escape alike: no caller acts on a member picked before.
    if (!m_picked) {
        // Only the number is emptied, while name and group keep their last values; a caller has to
        // go by the number to see that nobody was picked.
        ui::shared().selectedMemNo.clear();
        // In the failed mode m_picked stays false, so leaving clears the flag each time, and the
        // mode lasts for one showing unless it is set again.
        Label7->clear();
    }
    store::closeAndUnbind(m_members);
    store::closeAndUnbind(m_shortList);
    m_source->refresh();
}
