/*
 * Edits co-ordinates and saves them under the current organisation alias. FormShow() fills the
 * fields with the stored texts, and BitBtn1Click() hands what they then hold to saveBreakPoint(),
 * closing the window only when the verdict is ok.
 */
#include "TBreakPointForm.h"

#include "catalogue/organisation_alias.h"
#include "registers/station_register.h"
#include "ui/aqua_focus.h"
#include "ui/field_stepping.h"
#include "ui/guard.h"
#include "ui/messages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TBreakPointForm::TBreakPointForm(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("BreakPointForm"));
    setWindowTitle(QStringLiteral("Change/Add Break Point Details"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Break Point Co-ordinates"), this));
    // This fills CoordinateEdits, so it has to come before the connecting loop and setOrder(),
    // which read the pointers.
    layout->addWidget(registers::buildCoordinateEdits(
        this, CoordinateEdits, {QStringLiteral("30"), QStringLiteral("24"), QStringLiteral("52.17")}));
    BitBtn1 = registers::plainButton(this, "BitBtn1", QStringLiteral("O K"));
    layout->addWidget(BitBtn1);

    connect(BitBtn1, &QPushButton::clicked, this, ui::guard([this] { BitBtn1Click(); }));
    for (QLineEdit* edit : CoordinateEdits)
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { CoordinateEditExit(edit); });
    auto* stepping = new ui::FieldStepping(this);
    stepping->setOrder({CoordinateEdits.begin(), CoordinateEdits.end()});
    stepping->setDefaultButton(BitBtn1);
    ui::installAquaFocus(this);
}

void TBreakPointForm::FormShow()
{
    registers::showCoordinateTexts(CoordinateEdits, registers::breakPointTexts(catalogue::organisationAlias));
    CoordinateEdits.front()->setFocus();
}

void TBreakPointForm::CoordinateEditExit(QLineEdit* edit)
{
    // A field holding only spaces counts as empty too. setText() does not emit editingFinished, so
    // this handler does not call itself.
    if (edit->text().trimmed().isEmpty())
        edit->setText(QStringLiteral("0"));
}

void TBreakPointForm::BitBtn1Click()
{
    const auto verdict = registers::saveBreakPoint(catalogue::organisationAlias, registers::coordinateTexts(CoordinateEdits));
    // On a refusal the window stays open with the typed texts, and the focus goes to the field
    // named by the verdict.
    if (!verdict.ok()) {
        ui::messages().info(registers::qs(verdict.message));
        registers::coordinateEdit(CoordinateEdits, verdict.field)->setFocus();
        return;
    }
    accept();
}
