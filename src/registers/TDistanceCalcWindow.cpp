/*
 * Offers the distance work as a column of buttons, two of which run calculations while the others
 * lead to further windows. FormShow reads the unit into m_measure, and both runs pass it on with
 * the formula held in the shared values. Windows that replace this one are opened after it is
 * hidden, and showAgain is the single way back: asideFor calls it after a modal window, and the
 * windows that stay for the run call it when they close.
 */
#include "TDistanceCalcWindow.h"

#include "TBreakPointForm.h"
#include "TChooseFormulaWindow.h"
#include "TDeleteDisPointWindow.h"
#include "TDisChangeWindow.h"
#include "TDisCopyWindow.h"
#include "TDisUpdateWindow.h"
#include "catalogue/organisation_alias.h"
#include "registers/distance_runs.h"
#include "registers/station_controls.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/saved_cursor.h"
#include "ui/shared_values.h"
#include "ui/window_registry.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDistanceCalcWindow::TDistanceCalcWindow(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("DistanceCalcWindow"));
    setWindowTitle(QStringLiteral("Distance Points and Member Distances"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Distance Points and Member Distances"), this);
    ui::setTitleFont(*title);
    layout->addWidget(title);
    // Makes a button, places it below the former one and ties it to a member function. The order
    // of the calls below is therefore the order on screen, which does not follow the numbers in
    // the names. The click lambda holds the handler by value, because it outlives this
    // constructor.
    const auto add = [&](const char* name, const QString& caption, void (TDistanceCalcWindow::*handler)()) {
        QPushButton* b = registers::plainButton(this, name, caption);
        layout->addWidget(b);
        connect(b, &QPushButton::clicked, this, ui::guard([this, handler] { (this->*handler)(); }));
        return b;
    };
    BitBtn6 = add("BitBtn6", QStringLiteral("Calculate Members/Flyers Distances on CO-ORDINATES"),
                  &TDistanceCalcWindow::BitBtn6Click);
    BitBtn7 = add("BitBtn7", QStringLiteral("Calculate Member/Flyer Distances on BREAKPOINT"),
                  &TDistanceCalcWindow::BitBtn7Click);
    BitBtn2 = add("BitBtn2", QStringLiteral("Manual Capturing Member/Flyer Distances"),
                  &TDistanceCalcWindow::BitBtn2Click);
    BitBtn3 = add("BitBtn3", QStringLiteral("Copy Member's/Flyer's distance to Another Member"),
                  &TDistanceCalcWindow::BitBtn3Click);
    BitBtn4 = add("BitBtn4", QStringLiteral("Enter/Change BREAKPOINT Co-ordinates"),
                  &TDistanceCalcWindow::BitBtn4Click);
    BitBtn5 = add("BitBtn5", QStringLiteral("Change DISTANCE POINT/RACE STATION Co-ordinates"),
                  &TDistanceCalcWindow::BitBtn5Click);
    BitBtn8 = add("BitBtn8", QStringLiteral("Delete Distance Point/Race Station"), &TDistanceCalcWindow::BitBtn8Click);
    BitBtn1 = add("BitBtn1", QStringLiteral("Close"), &TDistanceCalcWindow::BitBtn1Click);
}

void TDistanceCalcWindow::FormShow()
{
    // A change of unit in the fixed information applies from the next showing.
    m_measure = registers::distanceMeasure(catalogue::organisationAlias);
    // Comes with every showing, so the tables are purged before a run can be started from here.
    registers::purgeDistanceTables(catalogue::organisationAlias);
}

void TDistanceCalcWindow::BitBtn6Click()
{
    // The choice comes first because the run reads distanceFormula from the shared values just
    // below; its result is not returned here.
    TChooseFormulaWindow::choose(this);
    // The hourglass lives only as long as the lambda, so it is gone before the outcome is told.
    const auto outcome = [this] {
        const ui::SavedCursor hourglass;
        return registers::coordinateRun(catalogue::organisationAlias, {ui::shared().distanceFormula, m_measure});
    }();
    // The message is optional: a run that leaves nothing to tell ends without a word.
    if (const auto message = registers::unsettledMessage(outcome))
        ui::messages().info(registers::qs(*message));
}

// Goes through the same steps as the co-ordinate run, with the formula asked for anew, and differs
// only in calling breakPointRun.
void TDistanceCalcWindow::BitBtn7Click()
{
    TChooseFormulaWindow::choose(this);
    const auto outcome = [this] {
        const ui::SavedCursor hourglass;
        return registers::breakPointRun(catalogue::organisationAlias, {ui::shared().distanceFormula, m_measure});
    }();
    if (const auto message = registers::unsettledMessage(outcome))
        ui::messages().info(registers::qs(*message));
}

void TDistanceCalcWindow::BitBtn2Click()
{
    auto* manual = ui::persistent<TDisUpdateWindow>();
    // Tested before hiding: with no window to bring forward, nothing would later call showAgain
    // and this one would stay out of sight.
    if (!manual)
        return;
    hide();
    ui::bringForward(manual);
}

void TDistanceCalcWindow::BitBtn3Click()
{
    // The dialog is a local of the lambda, so it is destroyed before asideFor brings this window
    // back.
    asideFor([this] {
        TDisCopyWindow copy(this);
        ui::showModal(copy);
    });
}

void TDistanceCalcWindow::BitBtn4Click()
{
    asideFor([this] {
        TBreakPointForm breakPoint(this);
        ui::showModal(breakPoint);
    });
}

// This window is not hidden here, as the station window is meant to stand beside it.
void TDistanceCalcWindow::BitBtn5Click() { ui::bringForward(ui::persistent<TDisChangeWindow>()); }

void TDistanceCalcWindow::BitBtn8Click() { ui::bringForward(ui::persistent<TDeleteDisPointWindow>()); }

void TDistanceCalcWindow::BitBtn1Click() { close(); }

void TDistanceCalcWindow::showAgain() { ui::bringForward(this); }

void TDistanceCalcWindow::asideFor(const std::function<void()>& modal)
{
    hide();
    // The return is done in a destructor, so it happens when modal() ends normally and also when
    // it leaves by an exception that is caught further up.
    struct Back {
        TDistanceCalcWindow* window;
        ~Back() { window->showAgain(); }
    } back{this};
    modal();
}
