/*
 * Keeps the mode as text: `setMode` writes it into `Label1` through the `modes` table, and
 * `FormClick` passes whatever stands there to the step, so the mode has to be set first.
 */
#include "TRedevCalcWindow.h"

namespace {

const ui::FlagText<RedevRaces> modes[] = {
    {RedevRaces::Open, league::openRacesMode},
    {RedevRaces::Settled, league::settledRacesMode},
};

}

TRedevCalcWindow::TRedevCalcWindow(std::string database, QWidget* parent)
    : QWidget(parent), m_step(std::move(database))
{
    setObjectName(QStringLiteral("RedevCalcWindow"));
    setWindowTitle(QStringLiteral("RedevCalcWindow"));
    Label1 = new ui::FlagLabel(QStringLiteral("Label1"), this);
}

void TRedevCalcWindow::setMode(RedevRaces races) { ui::TypedFlag(*Label1, modes).set(races); }

void TRedevCalcWindow::FormClick() { m_step.run(Label1->value().toStdString()); }
