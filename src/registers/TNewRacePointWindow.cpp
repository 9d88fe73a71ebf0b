/*
 * Takes a station's name and co-ordinates, adds the station to the register and stays open for the
 * next one. FormShow resets the fields, BitBtn1Click adds or points to the field at fault, and
 * FormClose completes the register and hands back to the race window. The flag m_shown ties the
 * last two together, so the closing work runs once for each showing.
 */
#include "TNewRacePointWindow.h"

#include "TRaceAddWindow.h"
#include "catalogue/organisation_alias.h"
#include "registers/station_register.h"
#include "ui/aqua_focus.h"
#include "ui/controls.h"
#include "ui/field_stepping.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/saved_cursor.h"
#include "ui/window_registry.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TNewRacePointWindow::TNewRacePointWindow(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("NewRacePointWindow"));
    setWindowTitle(QStringLiteral("Add New Race Station "));

    auto* entry = new QVBoxLayout;
    auto* heading = new QLabel(QStringLiteral("Race Station"), this);
    ui::setTitleFont(*heading, 1.2);
    entry->addWidget(heading);
    auto* nameLine = new QHBoxLayout;
    nameLine->addWidget(new QLabel(QStringLiteral("Name"), this));
    NameEdit = ui::named<QLineEdit>(this, "NameEdit");
    NameEdit->setMaxLength(23);
    NameEdit->setToolTip(QStringLiteral("Only enter the Place name NOT the Race name!"));
    nameLine->addWidget(NameEdit);
    entry->addLayout(nameLine);
    entry->addWidget(new QLabel(QStringLiteral("Only enter the Place name NOT the Race name!"), this));
    entry->addWidget(registers::buildCoordinateEdits(
        this, CoordinateEdits, {QStringLiteral("30"), QStringLiteral("08"), QStringLiteral("52.17")}));
    BitBtn1 = registers::plainButton(this, "BitBtn1", QStringLiteral("Add Distance Point"));
    BitBtn2 = registers::plainButton(this, "BitBtn2", QStringLiteral("Do not Add - Exit"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    entry->addLayout(buttons);

    Memo1 = registers::explanationMemo(this);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(entry);
    layout->addWidget(Memo1);

    connect(BitBtn1, &QPushButton::clicked, this, ui::guard([this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, ui::guard([this] { BitBtn2Click(); }));
    NameEdit->installEventFilter(this);
    // Enter moves from field to field and adds from the last; Esc is the dialog's own close.
    auto* stepping = new ui::FieldStepping(this);
    std::vector<QWidget*> order{NameEdit};
    // buildCoordinateEdits has filled this array further up. Taken before that call, the order
    // would hold pointers that are not set.
    order.insert(order.end(), CoordinateEdits.begin(), CoordinateEdits.end());
    stepping->setOrder(order);
    stepping->setDefaultButton(BitBtn1);
    ui::installAquaFocus(this);
}

bool TNewRacePointWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The event is passed on after the clearing, so the field still takes the focus as usual. Qt
    // also sends it when the window becomes active again, so a name half typed is emptied by going
    // to another window and back.
    if (watched == NameEdit && event->type() == QEvent::FocusIn)
        NameEdit->clear();
    return ui::FormDialog::eventFilter(watched, event);
}

void TNewRacePointWindow::FormShow()
{
    m_shown = true;
    for (QLineEdit* edit : CoordinateEdits)
        edit->setText(QStringLiteral("0"));
    NameEdit->clear();
    NameEdit->setFocus();
}

void TNewRacePointWindow::BitBtn1Click()
{
    // The inner function limits the hourglass to the adding itself: it is gone again before a
    // message is shown.
    const auto verdict = [this] {
        const ui::SavedCursor hourglass;
        return registers::addStation(catalogue::organisationAlias, registers::str(NameEdit->text()),
                                     registers::coordinateTexts(CoordinateEdits));
    }();
    if (!verdict.ok()) {
        ui::messages().info(registers::qs(verdict.message));
        if (verdict.fault == registers::StationFault::Coordinate)
            registers::coordinateEdit(CoordinateEdits, verdict.field)->setFocus();
        else
            NameEdit->setFocus();
        return;
    }
    // The window stays for the next station.
    NameEdit->setFocus();
    // If the focus was already in this field, setFocus sends no event and the filter does not
    // empty it, hence the explicit clear. The co-ordinates keep the last station's figures.
    NameEdit->clear();
}

void TNewRacePointWindow::BitBtn2Click() { close(); }

void TNewRacePointWindow::FormClose()
{
    // Without a showing before it there is nothing to complete. The flag falls before the work
    // starts, so a second close does not repeat it.
    if (!m_shown)
        return;
    m_shown = false;
    {
        const ui::SavedCursor hourglass;
        // Members added elsewhere meanwhile get their rows for every station too.
        registers::completeStations(catalogue::organisationAlias);
    }
    // The race window may not exist, and then there is nobody to hand back to.
    if (auto* programme = ui::persistent<TRaceAddWindow>())
        programme->backFromNewStation();
}
