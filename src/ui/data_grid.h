// A grid over a table. It shows the chosen fields of every row in the table's
// order, knows each row by its bookmark and keeps its current row and the
// table's in step. When editable, a changed cell is posted at once and only that
// row is read again and put in its place; Down on the last row opens a new row,
// an empty grid offers one to type into, and Ctrl+Del deletes the current row
// after the grid's question. Rows another object wrote behind the grid's back
// are read again at the grid's next write.
#pragma once
#include "data_source.h"

#include <QTableView>
#include <functional>

namespace store { class EngineError; }

namespace ui {

struct GridColumn {
    std::string field;
    QString title;   // empty: the field's name
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
};

class GridModel;

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // Columns are made wide enough for their headings and values, up to a cap
    // (column_widths.h), as rows are read and as a row is written; a value wider
    // than its column shows elided, and whole in its tooltip. Columns are never
    // narrowed: a width the user set stays until a value needs more.
    void bind(DataSource* source, std::vector<GridColumn> columns);
    DataSource* source() const { return m_source; }

    void setEditable(bool editable);
    // Ctrl+Del asks this (Yes/No); with no question set, Ctrl+Del does nothing.
    void setDeleteQuestion(const QString& question) { m_deleteQuestion = question; }
    // A refused post (a duplicate key, text a number field cannot take): the edit is
    // dropped and this is told. By default the error's message is shown.
    void setPostFailed(std::function<void(const store::EngineError&)> handler);

    int rowsShown() const;
    // True while the last row shown is a new row not yet posted.
    bool newRowOpen() const;
    QString cellText(int row, int column) const;
    // Commits an edit still open in a cell, as leaving the grid would, and brings
    // the rows shown up to date.
    void commitOpenEdit();

signals:
    // A click on a cell, after the table has moved to its row.
    void cellClicked(int row, int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend class GridModel;
    void reload();
    void followTable();
    void deleteCurrentRow();
    // Moves the table to the shown row and tells the controls; `left` is the row the
    // grid stood on before.
    void moveTableTo(int row, int left);
    void fitColumnsToFloor();
    void fitColumnsToRows(int firstRow, int lastRow, int firstColumn, int lastColumn);
    // True when the text does not fit the column and shows elided.
    bool elided(int column, const QString& text) const;
    // Every row read again: now, or once an editor's commit is over.
    void rowsChanged();
    // Every row read again once the event being handled is over.
    void reloadSoon();
    // The rows read again when a reload is still due.
    void reloadIfPending();
    // A change to the rows shown: now, or once an editor's commit is over, so the
    // view never loses the cell it is closing.
    void whenSettled(std::function<void()> change);

    DataSource* m_source = nullptr;
    GridModel* m_model = nullptr;
    QString m_deleteQuestion;
    bool m_following = false;
    bool m_reloadPending = false;
};

}
