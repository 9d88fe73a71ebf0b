/*
 * Shows the club table in a grid with the single column OrgName, where names are typed in. The
 * work on opening and closing is done by app::showClubList and app::closeClubList, which are
 * handed the same data source, grid and m_reached, so what the first leaves in m_reached is there
 * for the second.
 */
#include "TFedLysWindow.h"

#include "club_grid.h"
#include "club_list.h"
#include "ui/aqua_focus.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/guard.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TFedLysWindow::TFedLysWindow(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("FedLysWindow"));
    setWindowTitle(QStringLiteral("Capture of Feds/Unions of Combine"));

    auto* layout = new QVBoxLayout(this);
    const QStringList texts{
        QStringLiteral("Enter in Fed/Unions that belong to your Combine"),
        QStringLiteral("The Names must be spelled exactly as in the Fed/Union program"),
        QStringLiteral("To Enter:"),
        QStringLiteral("Enter name and when done press ENTER"),
        QStringLiteral("For next name, press DOWN ARROW"),
    };
    ui::addNumberedLabels(this, *layout, texts);

    m_source = new ui::DataSource(m_clubs, this);
    DBGrid1 = ui::named<ui::DataGrid>(this, "DBGrid1");
    app::makeClubGrid(*DBGrid1, *m_source, {{"OrgName", QStringLiteral("Federation/Union Names")}});
    layout->addWidget(DBGrid1);

    BitBtn1 = ui::named<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
    // In a dialog, Qt lets Enter press an auto-default button. Enter is how a typed name is
    // finished here, so without this line it could close the window in the middle of the list.
    BitBtn1->setAutoDefault(false);
    layout->addWidget(BitBtn1);

    connect(BitBtn1, &QPushButton::clicked, this, ui::guard([this] { BitBtn1Click(); }));
    ui::installAquaFocus(this);
}

TFedLysWindow::~TFedLysWindow() = default;

void TFedLysWindow::FormShow()
{
    app::showClubList(*m_source, *DBGrid1, m_reached);
}

void TFedLysWindow::BitBtn1Click() { accept(); }

void TFedLysWindow::FormClose()
{
    app::closeClubList(*m_source, *DBGrid1, m_reached);
}

