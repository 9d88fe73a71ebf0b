// The grid both member list windows edit `Clubs` in, and its one answer to a name
// that is already on the list.
#pragma once
#include "ui/data_grid.h"

#include <vector>

namespace app {

// The "Key Violation" box: a name already on the list.
void showNameOnList();

// Binds the grid to the list for editing: a typed name is posted at once, Down on
// the last row opens a new one, Ctrl+Del deletes after the grid's question, and a
// duplicate name gets the "Key Violation" box, its row dropped.
void makeClubGrid(ui::DataGrid& grid, ui::DataSource& source, std::vector<ui::GridColumn> columns);

}
