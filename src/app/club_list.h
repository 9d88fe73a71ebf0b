// The member clubs (or federations) of a higher body, kept in `Clubs`: the rebuild
// the member clubs window makes at every showing, and the grid both club windows
// edit it in, with its one answer to a name that is already on the list.
#pragma once
#include "store/table.h"
#include "ui/data_grid.h"

#include <QStringList>
#include <string>
#include <vector>

class QLayout;
class QWidget;

namespace app {

inline constexpr const char* clubsTable = "Clubs";
inline constexpr const char* oldClubsTable = "OldClubs";

// Copies every name of `Clubs` into `OldClubs` (emptied first), re-creates `Clubs`
// empty with its catalogue layout at the level and appends the names again, so
// `ClubPoint` and `ChangedName` come back empty. `clubs` must be bound to `Clubs`
// and closed; it is left open in key order. Another object holding `Clubs` open
// makes the re-creation fail with EngineError, the names then safe in `OldClubs`
// and `Clubs` untouched.
void rebuildClubList(store::Table& clubs, const std::string& level);

// The "Key Violation" box: a name already on the list.
void showNameOnList();

// Binds the grid to the list for editing: a typed name is posted at once, Down on
// the last row opens a new one, Ctrl+Del deletes after the grid's question, and a
// duplicate name gets the "Key Violation" box, its row dropped.
void makeClubGrid(ui::DataGrid& grid, ui::DataSource& source, std::vector<ui::GridColumn> columns);

// The instruction texts at the top of both list windows, one label each, named
// Label1, Label2, ... in order.
void addInstructionLabels(QWidget& window, QLayout& layout, const QStringList& texts);

}
