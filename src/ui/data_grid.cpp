#include "data_grid.h"

#include "column_widths.h"
#include "grid_model.h"
#include "guard.h"
#include "messages.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

namespace ui {

namespace {

// The rows whose values a column is sized for when they are read whole: a long
// table's first screens are what the user meets, and measuring every row of it
// would slow each reload. A value further down that is wider than its column
// shows elided, and whole in its tooltip.
constexpr int rowsMeasured = 1000;

// A key whose text goes into a cell (not a move, not a shortcut).
bool startsTyping(const QKeyEvent& event)
{
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint()
        && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

}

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

DataGrid::~DataGrid() = default;

void DataGrid::bind(DataSource* source, std::vector<GridColumn> columns)
{
    const bool editable = m_model && m_model->editable();
    auto postFailed = m_model ? m_model->m_postFailed : nullptr;
    if (m_source)
        m_source->disconnect(this);
    delete m_model;
    m_source = source;
    m_model = new GridModel(*source, std::move(columns), *this);
    m_model->m_postFailed = postFailed;
    setModel(m_model);
    m_model->setEditable(editable);
    // A new binding starts each column at what it holds, not at the view's default width.
    for (int c = 0; c < m_model->columnCount(); ++c)
        setColumnWidth(c, 0);
    fitColumnsToFloor();
    // Rows read whole are measured again; a row written or opened alone, only itself.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        fitColumnsToFloor();
        fitColumnsToRows(0, rowsMeasured - 1, 0, m_model->columnCount() - 1);
    });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                fitColumnsToRows(topLeft.row(), bottomRight.row(), topLeft.column(), bottomRight.column());
            });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        fitColumnsToRows(first, last, 0, m_model->columnCount() - 1);
    });
    connect(source, &DataSource::reloaded, this, guard([this] { reload(); }));
    connect(source, &DataSource::currentChanged, this, guard([this] { followTable(); }));
    reload();
}

// Each column at least as wide as its heading and its field's common-case widest
// value; never narrowed, so a width the user set stays.
void DataGrid::fitColumnsToFloor()
{
    const store::Table& table = m_source->table();
    const store::TableDef* def = table.isOpen() ? &table.definition() : nullptr;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        // The header sizes a heading for its bold face, as it shows it beside a selected row.
        int wanted = horizontalHeader()->sectionSizeHint(c);
        const int field = def ? def->fieldIndex(m_model->field(c)) : -1;
        if (field >= 0) {
            const store::FieldDef& kind = def->fields[static_cast<std::size_t>(field)];
            wanted = std::max(wanted, columnWidthFor(*this, {}) + commonCaseWidth(kind, fontMetrics()));
        }
        if (wanted > columnWidth(c))
            setColumnWidth(c, wanted);
    }
}

// Each column of the range at least as wide as the widest value the rows show, up
// to the cap; never narrowed.
void DataGrid::fitColumnsToRows(int firstRow, int lastRow, int firstColumn, int lastColumn)
{
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, m_model->postedRows() - 1);
    if (firstRow > lastRow)
        return;
    const int cap = cappedColumnWidth(*this);
    for (int c = std::max(firstColumn, 0); c <= lastColumn && c < m_model->columnCount(); ++c) {
        if (columnWidth(c) >= cap)
            continue;
        int widest = 0;
        QString widestText;
        for (int r = firstRow; r <= lastRow; ++r) {
            const QString text = cellText(r, c);
            if (const int advance = fontMetrics().horizontalAdvance(text); advance > widest) {
                widest = advance;
                widestText = text;
            }
        }
        if (widestText.isEmpty())
            continue;
        if (const int wanted = std::min(columnWidthFor(*this, widestText), cap); wanted > columnWidth(c))
            setColumnWidth(c, wanted);
    }
}

bool DataGrid::elided(int column, const QString& text) const
{
    return !text.isEmpty() && columnWidthFor(*this, text) > columnWidth(column);
}

void DataGrid::setEditable(bool editable)
{
    if (m_model)
        m_model->setEditable(editable);
    // Only the user opens a cell: a key that edits (a character, F2, Enter) or a
    // double click. A row made current by a refresh or a showing opens nothing, so
    // no empty editor sits on a cell while the keys go elsewhere.
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
    followTable();
}

void DataGrid::setPostFailed(std::function<void(const store::EngineError&)> handler)
{
    if (m_model)
        m_model->m_postFailed = std::move(handler);
}

int DataGrid::rowsShown() const { return m_model ? m_model->rowCount() : 0; }

bool DataGrid::newRowOpen() const { return m_model && m_model->newRowOpen(); }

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
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    reloadIfPending();
}

void DataGrid::whenSettled(std::function<void()> change)
{
    if (state() != QAbstractItemView::EditingState) {
        change();
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, change = std::move(change)] { runGuarded(change); }, Qt::QueuedConnection);
}

void DataGrid::rowsChanged()
{
    // A reset while the view commits an editor would pull the cell from under it
    // (and, on a move, the row the user is going to): the rows are read again
    // once the event is done.
    if (state() != QAbstractItemView::EditingState)
        m_source->refresh();
    else
        reloadSoon();
}

void DataGrid::reloadSoon()
{
    if (m_reloadPending)
        return;
    m_reloadPending = true;
    QMetaObject::invokeMethod(
        this, [this] { runGuarded([this] { reloadIfPending(); }); }, Qt::QueuedConnection);
}

void DataGrid::reloadIfPending()
{
    if (!m_reloadPending)
        return;
    m_reloadPending = false;
    m_source->refresh();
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
    if (!m_model || m_following || !m_source->canWalk())
        return;
    m_following = true;
    const store::Table& table = m_source->table();
    int row = m_model->rowOf(table.bookmark(), currentIndex().row());
    if (row < 0 && table.hasRow()) {
        // The table stands on a row this grid has not read: its rows are out of date.
        m_model->reload();
        row = m_model->rowOf(table.bookmark());
    }
    // An empty grid's new row is where typing goes.
    if (row < 0 && m_model->postedRows() == 0 && m_model->newRowOpen())
        row = 0;
    if (row >= 0)
        setCurrentIndex(m_model->index(row, std::max(0, currentIndex().column())));
    m_following = false;
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (!m_model || m_following || !current.isValid())
        return;
    // A new row left without a name typed into it goes, unless it is all the grid has.
    if (previous.isValid() && m_model->isNewRow(previous.row()) && current.row() != previous.row()
        && m_model->postedRows() > 0)
        m_model->dropNewRow();
    if (current.row() != previous.row() && current.row() < m_model->postedRows()) {
        m_following = true;
        runGuarded([&] { moveTableTo(current.row(), previous.row()); });
        m_following = false;
    }
}

void DataGrid::moveTableTo(int row, int left)
{
    const store::Bookmark mark = m_model->markOf(row);
    m_model->postPending(left);
    if (!m_source->moveTo(mark)) {
        // Gone behind the grid's back: the rows are read again once this move is over.
        reloadSoon();
        return;
    }
    m_source->rowMoved();
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    const bool editing = state() == QAbstractItemView::EditingState;
    if (m_model && m_model->editable() && !editing && hasFocus()) {
        // The first key typed into an empty grid starts its offered row.
        if (!currentIndex().isValid() && m_model->postedRows() == 0 && m_model->newRowOpen() && startsTyping(*event))
            setCurrentIndex(m_model->index(0, 0));
        // Enter on a cell opens it; in an open cell Enter is the editor's.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
            edit(currentIndex());
            return;
        }
    }
    if (m_model && m_model->editable() && event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier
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
        if (m_model->postedRows() > 0)
            m_model->dropNewRow();
        return;
    }
    if (!messages().confirm(m_deleteQuestion))
        return;
    m_model->deleteRow(row);
}

}
