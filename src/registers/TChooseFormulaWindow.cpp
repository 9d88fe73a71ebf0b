/*
 * Offers two clickable labels and keeps the choice as a text in the shared `distanceFormula`.
 * choose() runs the window modally, and each click handler stores its text before accepting, so
 * the caller reads the choice from the shared values once choose() returns.
 */
#include "TChooseFormulaWindow.h"

#include "ui/button_label.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/modal.h"
#include "ui/shared_values.h"

#include <QGridLayout>
#include <QLabel>

TChooseFormulaWindow::TChooseFormulaWindow(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("ChooseFormulaWindow"));
    setWindowTitle(QStringLiteral("Choose which Formula to use for Distance Calculation"));
    WGS84Label = ui::named<ui::ButtonLabel>(this, "WGS84Label", QStringLiteral("WGS84 Formula"));
    Label1 = ui::named<QLabel>(this, "Label1", QStringLiteral("Recommended"));
    ClarkeLabel = ui::named<ui::ButtonLabel>(this, "ClarkeLabel", QStringLiteral("Clarke Formula"));
    Label2 = ui::named<QLabel>(this, "Label2", QStringLiteral("Old"));
    for (ui::ButtonLabel* choice : {WGS84Label, ClarkeLabel}) {
        ui::setTitleFont(*choice, 1.3);
        choice->setHighlight(QColor(128, 0, 0), Qt::red);
        choice->setCursor(Qt::PointingHandCursor);
    }
    auto* layout = new QGridLayout(this);
    layout->addWidget(WGS84Label, 0, 0);
    layout->addWidget(Label1, 0, 1);
    layout->addWidget(ClarkeLabel, 1, 0);
    layout->addWidget(Label2, 1, 1);
    connect(WGS84Label, &ui::ButtonLabel::clicked, this, ui::guard([this] { WGS84LabelClick(); }));
    connect(ClarkeLabel, &ui::ButtonLabel::clicked, this, ui::guard([this] { ClarkeLabelClick(); }));
}

void TChooseFormulaWindow::WGS84LabelClick()
{
    // The stored text is the bare name, not the label's caption "WGS84 Formula", so rewording the
    // caption leaves the value alone.
    ui::shared().distanceFormula = "WGS84";
    accept();
}

void TChooseFormulaWindow::ClarkeLabelClick()
{
    ui::shared().distanceFormula = "Clarke";
    accept();
}

// Nothing tells the caller whether a formula was clicked: with "Clarke" already stored, closing
// the window and clicking ClarkeLabel both leave "Clarke".
void TChooseFormulaWindow::choose(QWidget* parent)
{
    TChooseFormulaWindow window(parent);
    ui::showModal(window);
}
