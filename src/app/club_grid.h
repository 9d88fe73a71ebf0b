// The grid both member list windows edit `Clubs` in, its one answer to a name
// that is already on the list, and the steps both windows take as they show and close.
#pragma once
#include "club_list.h"
#include "ui/data_grid.h"

#include <vector>

namespace app {

// The "Key Violation" box: a name already on the list.
void showNameOnList();

// Binds the grid to the list for editing: a typed name is posted at once, Down on
// the last row opens a new one, Ctrl+Del deletes after the grid's question, and a
// duplicate name gets the "Key Violation" box, its row dropped.
void makeClubGrid(ui::DataGrid& grid, ui::DataSource& source, std::vector<ui::GridColumn> columns);

// As a list window shows: the source's table bound to `Clubs` of the open
// organisation and opened, the grid read and given the focus, and the tables a
// rename reaches opened.
void showClubList(ui::DataSource& source, ui::DataGrid& grid, RenameReach& reached);
// As a list window closes: an edit still open in the grid is committed, and the
// list and the tables a rename reaches are let go.
void closeClubList(ui::DataSource& source, ui::DataGrid& grid, RenameReach& reached);

}
