// Links one table object to the controls that show it. The controls read the
// table's current row; a control that picks a row moves the table there, so the
// table and every control on it stay on one row.
#pragma once
#include "store/table.h"
#include "store/value.h"

#include <QObject>
#include <QStringList>
#include <string>
#include <vector>

namespace ui {

// Every field of a row, in the layout's order. The store has no bookmarks, so a
// control knows a row it showed again by these.
using RowValues = std::vector<store::Value>;

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(store::Table& table, QObject* parent = nullptr);
    store::Table& table() const { return m_table; }
    // The rows can be read: the table is open and no row is being edited.
    bool canWalk() const;

    // The shown text of these fields for every row in the table's order, and into
    // `values` (when given) every field of each row. The table ends on the row it
    // stood on. Nothing while closed or while a row is edited.
    std::vector<QStringList> readRows(const std::vector<std::string>& fields, std::vector<RowValues>* values = nullptr);

    // Moves the table to the n-th row of its order (0 = first); false past the end
    // or while closed. Silent: controls are not told (see goToRow).
    // With `shown`, the row a control read as the n-th: when rows came or went since,
    // the table goes to the first row still holding those values, and false when none
    // does. A move near the last one steps from there instead of walking the order.
    bool moveToRow(int row, const RowValues& shown = {});
    // moveToRow, then tells the controls.
    bool goToRow(int row, const RowValues& shown = {});
    // Where the current row stands in the table's order; -1 while closed or without
    // a row. The table ends on that row.
    int currentRow();
    // Every field of the current row (of the row being edited, while one is);
    // empty without a row.
    RowValues rowValues() const;

    // For code that changed rows or moved the table behind the controls' back.
    void refresh() { emit reloaded(); }
    void rowMoved() { emit currentChanged(); }

signals:
    void reloaded();
    void currentChanged();

private:
    bool walkTo(int row);
    bool stepTo(int row);
    bool findValues(const RowValues& values);

    store::Table& m_table;
    // The row the last checked move ended on, by place and values: a later move starts
    // from there while the table still stands on those values.
    int m_atRow = -1;
    RowValues m_atValues;
};

}
