#include "data_grid.h"

#include "field_text.h"
#include "guard.h"
#include "messages.h"
#include "store/errors.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

namespace ui {

// The rows as last read from the table, plus at most one new row not yet posted.
class GridModel : public QAbstractTableModel {
public:
    GridModel(DataSource& source, std::vector<GridColumn> columns, DataGrid* view)
        : QAbstractTableModel(view), m_view(*view), m_source(source), m_columns(std::move(columns))
    {
        for (const auto& c : m_columns)
            m_fields.push_back(c.field);
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size()) + (m_newRow ? 1 : 0);
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::TextAlignmentRole)
            return m_columns[static_cast<std::size_t>(index.column())].align.toInt();
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        const auto row = static_cast<std::size_t>(index.row());
        return row < m_rows.size() ? m_rows[row].value(index.column()) : QString();
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
            return {};
        const auto& c = m_columns[static_cast<std::size_t>(section)];
        return c.title.isEmpty() ? QString::fromStdString(c.field) : c.title;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        auto f = QAbstractTableModel::flags(index);
        return m_editable ? f | Qt::ItemIsEditable : f;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || data(index, role).toString() == value.toString())
            return false;
        store::Table& table = m_source.table();
        const auto row = static_cast<std::size_t>(index.row());
        const bool isNew = isNewRow(index.row());
        // Blanks typed into the new row are no entry: no blank row is written.
        if (isNew && value.toString().trimmed().isEmpty())
            return false;
        try {
            postPending(m_view.currentIndex().row());
            if (!isNew && !m_source.moveToRow(index.row(), m_values[row]) && table.isOpen()) {
                // Another object deleted the row since it was read: nothing to write into.
                m_rowsChanged();
                return true;
            }
            if (isNew)
                table.append();
            else
                table.edit();
            setFieldText(table, m_fields[static_cast<std::size_t>(index.column())], value.toString());
            table.post();
            showPosted(index.row());
        } catch (const store::EngineError& error) {
            if (table.state() != store::Table::State::Browse)
                table.cancel();
            m_postFailed ? m_postFailed(error) : reportUncaught(error);
        }
        m_rowsChanged();
        return true;
    }

    void reload()
    {
        // A row being edited (through an edit on the same table) cannot be walked
        // past; the rows shown stay until it is posted or cancelled.
        if (!m_source.canWalk() && m_source.table().isOpen())
            return;
        beginResetModel();
        m_newRow = false;
        m_rows = m_source.readRows(m_fields, &m_values);
        endResetModel();
    }

    // The shown row holding the table's current row, preferring `near`; -1 when none does.
    int rowOfCurrent(int near) const
    {
        const RowValues current = m_source.rowValues();
        if (current.empty())
            return -1;
        if (near >= 0 && near < postedRows() && m_values[static_cast<std::size_t>(near)] == current)
            return near;
        const auto at = std::find(m_values.begin(), m_values.end(), current);
        return at == m_values.end() ? -1 : static_cast<int>(at - m_values.begin());
    }

    // A change another control made to the current row (typing in a data edit) is
    // posted before the grid moves or writes, as the move would post it, and the
    // grid's copy of that row is read again: the row is still known by its values.
    void postPending(int current)
    {
        store::Table& table = m_source.table();
        if (m_source.canWalk() || !table.isOpen())
            return;
        const bool edited = table.state() == store::Table::State::Edit;
        table.post();
        if (edited && current >= 0 && current < postedRows())
            showPosted(current);
    }

    // What the row was read with; empty for the new row.
    RowValues shownValues(int row) const
    {
        return row >= 0 && row < postedRows() ? m_values[static_cast<std::size_t>(row)] : RowValues{};
    }

    bool openNewRow()
    {
        if (m_newRow)
            return false;
        const int at = static_cast<int>(m_rows.size());
        beginInsertRows({}, at, at);
        m_newRow = true;
        endInsertRows();
        return true;
    }

    void dropNewRow()
    {
        if (!m_newRow)
            return;
        const int at = static_cast<int>(m_rows.size());
        beginRemoveRows({}, at, at);
        m_newRow = false;
        endRemoveRows();
    }

    bool isNewRow(int row) const { return m_newRow && row == static_cast<int>(m_rows.size()); }
    int postedRows() const { return static_cast<int>(m_rows.size()); }

    bool m_editable = false;
    std::function<void(const store::EngineError&)> m_postFailed;
    // Asks for the rows to be read again once the view can take it.
    std::function<void()> m_rowsChanged;

private:
    const DataGrid& m_view;

    // The row as posted, in place: a new row becomes a posted row at the end. The
    // rows are put back in the table's order by the reload that follows.
    void showPosted(int row)
    {
        QStringList texts;
        for (const auto& field : m_fields)
            texts << fieldText(m_source.table(), field);
        if (isNewRow(row)) {
            m_rows.push_back(texts);
            m_values.push_back(m_source.rowValues());
            m_newRow = false;
        } else {
            m_rows[static_cast<std::size_t>(row)] = texts;
            m_values[static_cast<std::size_t>(row)] = m_source.rowValues();
        }
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }

    DataSource& m_source;
    std::vector<GridColumn> m_columns;
    std::vector<std::string> m_fields;
    std::vector<QStringList> m_rows;
    std::vector<RowValues> m_values;   // every field of each row in m_rows
    bool m_newRow = false;
};

DataGrid::DataGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    connect(this, &QTableView::clicked, this, guard([this](const QModelIndex& index) {
        if (!m_model || m_model->isNewRow(index.row()))
            return;
        moveTableTo(index.row(), index.row());
        emit cellClicked(index.row(), index.column());
    }));
}

void DataGrid::bind(DataSource* source, std::vector<GridColumn> columns)
{
    const bool editable = m_model && m_model->m_editable;
    auto postFailed = m_model ? m_model->m_postFailed : nullptr;
    if (m_source)
        m_source->disconnect(this);
    delete m_model;
    m_source = source;
    m_model = new GridModel(*source, std::move(columns), this);
    m_model->m_editable = editable;
    m_model->m_postFailed = postFailed;
    m_model->m_rowsChanged = [this] { rowsChanged(); };
    setModel(m_model);
    connect(source, &DataSource::reloaded, this, guard([this] { reload(); }));
    connect(source, &DataSource::currentChanged, this, guard([this] { followTable(); }));
    reload();
}

void DataGrid::setEditable(bool editable)
{
    if (m_model)
        m_model->m_editable = editable;
    setEditTriggers(editable ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
}

void DataGrid::setPostFailed(std::function<void(const store::EngineError&)> handler)
{
    if (m_model)
        m_model->m_postFailed = std::move(handler);
}

int DataGrid::rowsShown() const { return m_model ? m_model->rowCount() : 0; }

QString DataGrid::cellText(int row, int column) const
{
    return m_model ? m_model->data(m_model->index(row, column), Qt::DisplayRole).toString() : QString();
}

void DataGrid::commitOpenEdit()
{
    if (state() == QAbstractItemView::EditingState) {
        if (QWidget* editor = focusWidget(); editor && editor != this) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
    if (m_reloadPending) {
        m_reloadPending = false;
        m_source->refresh();
    }
}

void DataGrid::rowsChanged()
{
    // A reset while the view commits an editor would pull the cell from under it
    // (and, on a move, the row the user is going to): the rows are read again
    // once the event is done.
    if (state() != QAbstractItemView::EditingState) {
        m_source->refresh();
        return;
    }
    if (m_reloadPending)
        return;
    m_reloadPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_reloadPending)
                return;
            m_reloadPending = false;
            runGuarded([this] { m_source->refresh(); });
        },
        Qt::QueuedConnection);
}

void DataGrid::reload()
{
    if (!m_model)
        return;
    m_model->reload();
    followTable();
}

void DataGrid::followTable()
{
    if (!m_model || m_following)
        return;
    if (!m_source->canWalk())
        return;
    m_following = true;
    int row = m_model->rowOfCurrent(currentIndex().row());
    if (row < 0 && m_source->table().hasRow()) {
        // The table stands on a row this grid has not read: its rows are out of date.
        m_model->reload();
        row = m_model->rowOfCurrent(-1);
    }
    if (row >= 0)
        setCurrentIndex(m_model->index(row, std::max(0, currentIndex().column())));
    m_following = false;
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (!m_model || m_following || !current.isValid())
        return;
    // A new row left without a name typed into it goes.
    if (previous.isValid() && m_model->isNewRow(previous.row()) && current.row() != previous.row())
        m_model->dropNewRow();
    if (current.row() != previous.row() && current.row() < m_model->postedRows()) {
        m_following = true;
        runGuarded([&] { moveTableTo(current.row(), previous.row()); });
        m_following = false;
    }
}

void DataGrid::moveTableTo(int row, int left)
{
    m_model->postPending(left);
    // Rows changed behind the grid's back: the place shown is the best guess.
    if (!m_source->moveToRow(row, m_model->shownValues(row)))
        m_source->moveToRow(row);
    m_source->rowMoved();
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    if (m_model && m_model->m_editable && event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier
        && currentIndex().row() == m_model->postedRows() - 1) {
        if (m_model->openNewRow())
            setCurrentIndex(m_model->index(m_model->postedRows(), std::max(0, currentIndex().column())));
        return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
        runGuarded([this] { deleteCurrentRow(); });
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::deleteCurrentRow()
{
    if (!m_model || m_deleteQuestion.isEmpty() || !currentIndex().isValid())
        return;
    const int row = currentIndex().row();
    if (m_model->isNewRow(row)) {
        m_model->dropNewRow();
        return;
    }
    if (!messages().confirm(m_deleteQuestion))
        return;
    m_model->postPending(row);
    // Only the row the question was about: one another object deleted is not replaced by its neighbour.
    if (m_source->moveToRow(row, m_model->shownValues(row)))
        m_source->table().deleteRow();
    m_source->refresh();
}

}
