/*
 * Ties five tick boxes to the shared import checks, so that a check changes the moment its box is
 * toggled and not when OK is pressed. Each showing sets the usual ticks and then copies all five
 * boxes into the checks.
 */
#include "TCheckValueWindow.h"

#include "catalogue/organisation_alias.h"
#include "exchange/import_checks.h"
#include "registers/bird_registration.h"
#include "ui/controls.h"
#include "ui/guard.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// `RegOption` "All": every bird is taken, so there is nothing to check.
constexpr const char* allBirdsOption = "All";

}

TCheckValueWindow::TCheckValueWindow(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("CheckValueWindow"));
    setWindowTitle(QStringLiteral("Select  Items to Check on Import"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Select  Items to Check on Import"), this);
    ui::setTitleFont(*heading, 1.2);
    layout->addWidget(heading);

    auto& checks = exchange::importChecks();
    // The handler keeps a reference to one field of the shared checks, so that object must outlive
    // the window. FormShow assigns new values into the same object, which leaves these references
    // good.
    const auto box = [&](QCheckBox*& control, const char* name, const char* caption, bool& check) {
        control = ui::named<QCheckBox>(this, name, QString::fromUtf8(caption));
        layout->addWidget(control);
        connect(control, &QCheckBox::toggled, this, [&check](bool on) { check = on; });
    };
    box(CheckBox1, "CheckBox1", "Member Detail", checks.member);
    box(CheckBox2, "CheckBox2", "Distances", checks.distance);
    box(CheckBox3, "CheckBox3", "Bird Registered", checks.bird);
    box(CheckBox4, "CheckBox4", "Seconds per hour Allowed", checks.variation);
    box(CheckBox5, "CheckBox5", "Dark Hours", checks.dark);
    layout->addWidget(new QLabel(QStringLiteral("If none is selected, files are appended without any Checking"), this));
    BitBtn1 = ui::named<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
    layout->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, ui::guard([this] { BitBtn1Click(); }));
}

void TCheckValueWindow::FormShow()
{
    // Setting a box signals only when its state changes, so a box already ticked would not update
    // its check; that is why all five are copied at the end, in the order of the struct's fields.
    // CheckBox5 is not set here and keeps its state from the last showing.
    CheckBox3->setChecked(registers::storedRegOption(catalogue::organisationAlias) != allBirdsOption);
    CheckBox1->setChecked(true);
    CheckBox2->setChecked(true);
    CheckBox4->setChecked(true);
    // The checks follow the boxes as shown, whatever they were before.
    exchange::importChecks() = {CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked(),
                                CheckBox4->isChecked(), CheckBox5->isChecked()};
}

// Has nothing to store, since the toggles have already written the checks; leaving the window
// another way keeps the same choices.
void TCheckValueWindow::BitBtn1Click() { accept(); }
