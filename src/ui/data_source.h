// Links one table object to the controls that show it. The controls read the
// table's current row; a control that picks a row moves the table there, so the
// table and every control on it stay on one row.
#pragma once
#include "store/table.h"

#include <QObject>
#include <QStringList>
#include <string>
#include <vector>

namespace ui {

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(store::Table& table, QObject* parent = nullptr);
    store::Table& table() const { return m_table; }
    // The rows can be read: the table is open and no row is being edited.
    bool canWalk() const;

    // The shown text of these fields for every row in the table's order. The table
    // ends on the row it stood on. Nothing while closed or while a row is edited.
    std::vector<QStringList> readRows(const std::vector<std::string>& fields);

    // Moves the table to the n-th row of its order (0 = first); false past the end
    // or while closed. Silent: controls are not told (see goToRow).
    bool moveToRow(int row);
    // moveToRow, then tells the controls.
    bool goToRow(int row);
    // Where the current row stands in the table's order; -1 while closed or without
    // a row. The table ends on that row.
    int currentRow();

    // For code that changed rows or moved the table behind the controls' back.
    void refresh() { emit reloaded(); }
    void rowMoved() { emit currentChanged(); }

signals:
    void reloaded();
    void currentChanged();

private:
    store::Table& m_table;
};

}
