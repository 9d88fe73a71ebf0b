#include "club_list.h"

#include <QLabel>
#include <QLayout>

#include "store/catalogue_entry.h"
#include "store/errors.h"
#include "ui/guard.h"
#include "ui/messages.h"

namespace app {

void rebuildClubList(store::Table& clubs, const std::string& level)
{
    store::Table oldClubs(clubs.database(), oldClubsTable);
    oldClubs.emptyTable();
    oldClubs.open();
    clubs.open();
    for (clubs.first(); !clubs.eof(); clubs.next()) {
        oldClubs.append();
        oldClubs.setString("OrgName", clubs.asString("OrgName"));
        oldClubs.post();
    }
    clubs.close();

    clubs.createTable(store::findCatalogueEntry(clubsTable)->layoutAt(level));
    clubs.open();
    for (oldClubs.first(); !oldClubs.eof(); oldClubs.next()) {
        clubs.append();
        clubs.setString("OrgName", oldClubs.asString("OrgName"));
        clubs.post();
    }
    clubs.first();
}

void showNameOnList()
{
    ui::messages().error(QStringLiteral("Key Violation"), QStringLiteral("Organisation Name already on list!"));
}

void makeClubGrid(ui::DataGrid& grid, ui::DataSource& source, std::vector<ui::GridColumn> columns)
{
    grid.bind(&source, std::move(columns));
    grid.setEditable(true);
    grid.setDeleteQuestion(QStringLiteral("Delete record?"));
    grid.setPostFailed([](const store::EngineError& error) {
        if (dynamic_cast<const store::KeyViolation*>(&error))
            showNameOnList();
        else
            ui::reportUncaught(error);
    });
}

void addInstructionLabels(QWidget& window, QLayout& layout, const QStringList& texts)
{
    for (int i = 0; i < texts.size(); ++i) {
        auto* label = new QLabel(texts[i], &window);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        layout.addWidget(label);
    }
}

}
