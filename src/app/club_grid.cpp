#include "club_grid.h"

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
    grid.setPostFailed([](const store::EngineError& error) {
        if (dynamic_cast<const store::KeyViolation*>(&error))
            showNameOnList();
        else
            ui::reportUncaught(error);
    });
}

}
