/*
 * Holds what the club list windows share: the grid's set-up, and the opening and closing of its
 * table with those a rename reaches.
 */
#include "club_grid.h"

#include "catalogue/organisation_alias.h"
#include "store/bound_table.h"
#include "store/errors.h"
#include "ui/guard.h"
#include "ui/messages.h"

namespace app {

void showNameOnList()
{
    ui::messages().error(QStringLiteral("Key Violation"), QStringLiteral("Organisation Name already on list!"));
}

void makeClubGrid(ui::DataGrid& grid, ui::DataSource& source, std::vector<ui::GridColumn> columns)
{
    grid.bind(&source, std::move(columns));
    grid.setEditable(true);
    grid.setDeleteQuestion(QStringLiteral("Delete record?"));
    // A duplicate name gets its own wording; other engine errors go to the general report.
    grid.setPostFailed([](const store::EngineError& error) {
        if (dynamic_cast<const store::KeyViolation*>(&error))
            showNameOnList();
        else
            ui::reportUncaught(error);
    });
}

void showClubList(ui::DataSource& source, ui::DataGrid& grid, RenameReach& reached)
{
    store::Table& clubs = source.table();
    clubs.setDatabase(catalogue::organisationAlias);
    clubs.setTableName(clubsTable);
    clubs.open();
    source.refresh();
    grid.setFocus();
    reached.open(catalogue::organisationAlias);
}

void closeClubList(ui::DataSource& source, ui::DataGrid& grid, RenameReach& reached)
{
    // Must come before the table is closed, or the open edit would have no table to post to.
    grid.commitOpenEdit();
    store::closeAndUnbind(source.table());
    reached.close();
    // Refreshed last, so the source takes note of the closed table.
    source.refresh();
}

}
