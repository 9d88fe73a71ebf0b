/*
 * Asks for one organisation name and hands the answer back through the shared values rather than
 * through a member of the dialog. The accept button checks the text, stores it and ends the dialog
 * as accepted. Every way of backing out runs through the reject() override, which stores the
 * no-name mark instead, so the caller finds a fresh answer whichever way the dialog ended.
 */
#include "TOrgWindow.h"

#include "organisation/organisation_name.h"
#include "ui/aqua_focus.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/shared_values.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOrgWindow::TOrgWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OrgWindow"));
    setWindowTitle(QStringLiteral("New Organisation"));

    Label1 = ui::named<QLabel>(this, "Label1",
                               QStringLiteral("You Selected to open a new Directory for another Organisation"));
    Label2 = ui::named<QLabel>(this, "Label2",
                               QStringLiteral("Please enter the name of the Organisation - This is compulsory"));
    OrgEdit = ui::named<QLineEdit>(this, "OrgEdit");
    BitBtn2 = ui::named<QPushButton>(this, "BitBtn2", QStringLiteral("Accept Organisation"));
    // Enter in the name field presses this button, so a typed name goes through the same check as
    // a click.
    BitBtn2->setDefault(true);
    BitBtn1 = ui::named<QPushButton>(this, "BitBtn1", QStringLiteral("Mistake - Return"));
    BitBtn1->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(OrgEdit);
    layout->addLayout(buttons);

    connect(BitBtn2, &QPushButton::clicked, this, ui::guard([this] { BitBtn2Click(); }));
    connect(BitBtn1, &QPushButton::clicked, this, ui::guard([this] { BitBtn1Click(); }));
    ui::installAquaFocus(this);
    OrgEdit->setFocus();
}

void TOrgWindow::BitBtn2Click()
{
    if (const auto problem = organisation::organisationNameProblem(OrgEdit->text())) {
        ui::messages().info(*problem);
        OrgEdit->setFocus();
        return;
    }
    // Stored before accept(), so the name is in place by the time the caller's modal call returns.
    ui::shared().setOrganisationName(OrgEdit->text().toStdString());
    accept();
}

void TOrgWindow::BitBtn1Click() { reject(); }

void TOrgWindow::reject()
{
    // QDialog sends both Escape and the close box here. The accepting path never comes through, so
    // it cannot overwrite a name just stored.
    ui::shared().setOrganisationName(ui::SharedValues::noName);
    QDialog::reject();
}
