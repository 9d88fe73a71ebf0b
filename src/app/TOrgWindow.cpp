#include "TOrgWindow.h"

#include "organisation_name.h"
#include "ui/aqua_focus.h"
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

    Label1 = new QLabel(QStringLiteral("You Selected to open a new Directory for another Organisation"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Please enter the name of the Organisation - This is compulsory"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    OrgEdit = new QLineEdit(this);
    OrgEdit->setObjectName(QStringLiteral("OrgEdit"));
    BitBtn2 = new QPushButton(QStringLiteral("Accept Organisation"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setDefault(true);
    BitBtn1 = new QPushButton(QStringLiteral("Mistake - Return"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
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
    if (const auto problem = app::organisationNameProblem(OrgEdit->text())) {
        ui::messages().info(*problem);
        OrgEdit->setFocus();
        return;
    }
    ui::shared().setOrganisationName(OrgEdit->text().toStdString());
    accept();
}

void TOrgWindow::BitBtn1Click() { reject(); }

void TOrgWindow::reject()
{
    ui::shared().setOrganisationName(ui::SharedValues::noName);
    QDialog::reject();
}
