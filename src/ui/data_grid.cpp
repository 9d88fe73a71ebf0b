#include "data_grid.h"

#include "field_text.h"
#include "guard.h"
#include "messages.h"
#include "store/errors.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>

namespace ui {

// The rows as last read from the table, plus at most one new row not yet posted.
class GridModel : public QAbstractTableModel {
public:
    GridModel(DataSource& source, std::vector<GridColumn> columns, QObject* parent)
        : QAbstractTableModel(parent), m_source(source), m_columns(std::move(columns))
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
        const bool isNew = m_newRow && index.row() == static_cast<int>(m_rows.size());
        try {
            if (isNew) {
                table.append();
            } else {
                m_source.moveToRow(index.row());
                table.edit();
            }
            setFieldText(table, m_fields[static_cast<std::size_t>(index.column())], value.toString());
            table.post();
        } catch (const store::EngineError& error) {
            if (table.state() != store::Table::State::Browse)
                table.cancel();
            m_postFailed ? m_postFailed(error) : reportUncaught(error);
        }
        m_source.refresh();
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
        m_rows = m_source.readRows(m_fields);
        endResetModel();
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

private:
    DataSource& m_source;
    std::vector<GridColumn> m_columns;
    std::vector<std::string> m_fields;
    std::vector<QStringList> m_rows;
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
        m_source->goToRow(index.row());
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
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = focusWidget(); editor && editor != this) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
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
    m_following = true;
    const int row = m_source->currentRow();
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
        runGuarded([&] { m_source->goToRow(current.row()); });
        m_following = false;
    }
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
    if (m_source->moveToRow(row))
        m_source->table().deleteRow();
    m_source->refresh();
}

}
