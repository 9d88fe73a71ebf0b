// The rows a DataGrid shows: each row's bookmark and shown texts as last read,
// plus at most one new row not yet posted. A write reads only its own row again
// and moves it to its place by asking the table for the row before it; the rows
// are read whole only when another object wrote to the table since they were.
// Internal to the grid.
#pragma once
#include "data_grid.h"

#include <QAbstractTableModel>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace ui {

class GridModel : public QAbstractTableModel {
public:
    GridModel(DataSource& source, std::vector<GridColumn> columns, DataGrid& view);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Writes the typed text into the row (a new row is appended) and posts it.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Every row read again, unless a row of the table is being edited.
    void reload();

    // The shown row holding the bookmarked row, trying `near` first; -1 when none does.
    int rowOf(const store::Bookmark& mark, int near = -1) const;
    store::Bookmark markOf(int row) const;
    // Puts the bookmarked row where the table's order has it now.
    void placeRow(const store::Bookmark& mark);

    // A change another control made to the table's current row (typing in a data
    // edit) is posted before the grid moves, writes or deletes, as the move would
    // post it, and the grid's copy of that row is read again.
    void postPending(int current);
    // Deletes the shown row; the table moves to the row that followed it.
    void deleteRow(int row);

    bool openNewRow();
    void dropNewRow();
    bool isNewRow(int row) const { return m_newRow && row == postedRows(); }
    bool newRowOpen() const { return m_newRow; }
    int postedRows() const { return static_cast<int>(m_rows.size()); }
    const std::string& field(int column) const { return m_fields[static_cast<std::size_t>(column)]; }

    void setEditable(bool editable);
    bool editable() const { return m_editable; }
    std::function<void(const store::EngineError&)> m_postFailed;

private:
    struct Row {
        store::Bookmark mark;
        QStringList texts;
    };

    // An empty editable grid over an open table offers its new row to type into.
    bool offersNewRow() const;
    // Another object wrote to the table since the rows were read or last written here.
    bool othersWrote() const;
    void noteOwnWrite();
    // The row the table stands on, just posted: its texts read again, and its
    // place looked at when the post may have moved it.
    void showPosted(int row, bool wasNew, bool mayMove);
    // Every control on the table is told of the write once the rows are settled.
    void afterWrite(const store::Bookmark& mark, bool mayMove);
    void emitRowChanged(int row);

    DataGrid& m_view;
    DataSource& m_source;
    std::vector<GridColumn> m_columns;
    std::vector<std::string> m_fields;
    std::vector<Row> m_rows;
    bool m_newRow = false;
    bool m_editable = false;
    std::uint64_t m_stamp = 0;   // the table's change stamp as of the rows shown
    // Where each bookmark is shown; built when first asked after the rows moved.
    mutable std::unordered_map<store::Bookmark, int> m_places;
    mutable bool m_placesKnown = false;
};

}
