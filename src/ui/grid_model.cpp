/*
 * Keeps the grid's rows in memory as bookmarks and texts, and writes each edited cell straight
 * through to the table. A write goes from setData to showPosted, which reads the one row again;
 * once the view has settled, placeRow moves it if the order asks for that. The change stamp, taken
 * at each reload and own write, shows whether another object wrote in between; then the view is
 * told to read all rows again. Code that shifts posted rows must clear m_placesKnown, or bookmarks
 * are looked up at old positions.
 */
#include "grid_model.h"

#include "field_text.h"
#include "guard.h"
#include "store/errors.h"

#include <algorithm>

namespace ui {

GridModel::GridModel(DataSource& source, std::vector<GridColumn> columns, DataGrid& view)
    : QAbstractTableModel(&view), m_view(view), m_source(source), m_columns(std::move(columns))
{
    for (const auto& c : m_columns)
        m_fields.push_back(c.field);
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : postedRows() + (m_newRow ? 1 : 0);
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return m_columns[static_cast<std::size_t>(index.column())].align.toInt();
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole)
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    // The new row has no entry in m_rows, so its cells read as empty.
    const QString text = row < m_rows.size() ? m_rows[row].texts.value(index.column()) : QString();
    // A value its column shows elided is read whole here.
    if (role == Qt::ToolTipRole)
        return m_view.elided(index.column(), text) ? QVariant(text) : QVariant();
    return text;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    const auto& c = m_columns[static_cast<std::size_t>(section)];
    return c.title.isEmpty() ? QString::fromStdString(c.field) : c.title;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    auto f = QAbstractTableModel::flags(index);
    return m_editable ? f | Qt::ItemIsEditable : f;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // An editor closed with its text unchanged ends here, so nothing is posted.
    if (role != Qt::EditRole || data(index, role).toString() == value.toString())
        return false;
    store::Table& table = m_source.table();
    const int row = index.row();
    const bool isNew = isNewRow(row);
    // Blanks typed into the new row are no entry: no blank row is written.
    if (isNew && value.toString().trimmed().isEmpty())
        return false;
    const std::string& field = m_fields[static_cast<std::size_t>(index.column())];
    // Taken before postPending, which may have the rows read again, after which the row number can
    // stand for another row. The new row gives an unset bookmark.
    const store::Bookmark mark = markOf(row);
    try {
        postPending(m_view.currentIndex().row());
        // Rows another object wrote, or rows just read again, which took the new row away.
        const bool stale = othersWrote() || (isNew && !isNewRow(row));
        if (!isNew && table.bookmark() != mark && !m_source.moveTo(mark)) {
            // Another object deleted the row since it was read: nothing to write into.
            m_view.rowsChanged();
            return true;
        }
        if (isNew)
            table.append();
        else
            table.edit();
        setFieldText(table, field, value.toString());
        table.post();
        noteOwnWrite();
        // The staleness was worked out before the post: noteOwnWrite has brought the stamp up to
        // date, so asking othersWrote here would miss the other object's write.
        if (stale)
            m_view.rowsChanged();
        else
            showPosted(row, isNew, table.orderUses(field));
    } catch (const store::EngineError& error) {
        // The half-made edit is dropped before the rows are read again, since reload keeps the old
        // ones while a row is being edited.
        if (table.state() != store::Table::State::Browse)
            table.cancel();
        m_postFailed ? m_postFailed(error) : reportUncaught(error);
        m_view.rowsChanged();
    }
    return true;
}

void GridModel::reload()
{
    // A row being edited (through an edit on the same table) cannot be walked
    // past; the rows shown stay until it is posted or cancelled.
    if (!m_source.canWalk() && m_source.table().isOpen())
        return;
    beginResetModel();
    std::vector<store::Bookmark> marks;
    std::vector<QStringList> texts = m_source.readRows(m_fields, &marks);
    m_rows.clear();
    m_rows.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        m_rows.push_back({marks[i], std::move(texts[i])});
    // Asked only once m_rows is filled, because the new row is offered just when there are no
    // posted ones.
    m_newRow = offersNewRow();
    m_placesKnown = false;
    m_stamp = m_source.table().changeStamp();
    endResetModel();
}

int GridModel::rowOf(const store::Bookmark& mark, int near) const
{
    if (!mark.isSet())
        return -1;
    if (near >= 0 && near < postedRows() && m_rows[static_cast<std::size_t>(near)].mark == mark)
        return near;
    // The map is built on the first lookup after the rows moved and serves later ones until they
    // move again; a hint that fits returns before this.
    if (!m_placesKnown) {
        m_places.clear();
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            m_places.emplace(m_rows[i].mark, static_cast<int>(i));
        m_placesKnown = true;
    }
    const auto found = m_places.find(mark);
    return found == m_places.end() ? -1 : found->second;
}

store::Bookmark GridModel::markOf(int row) const
{
    return row >= 0 && row < postedRows() ? m_rows[static_cast<std::size_t>(row)].mark : store::Bookmark{};
}

// Asks the table itself for the order: it steps back one row from the bookmarked one, and the row
// found there must be shown right above it. If that neighbour is not among the shown rows, they
// are all read again.
void GridModel::placeRow(const store::Bookmark& mark)
{
    store::Table& table = m_source.table();
    const int from = rowOf(mark);
    if (from < 0 || !m_source.canWalk())
        return;
    const store::Bookmark standing = table.bookmark();
    if (!table.gotoBookmark(mark)) {
        // Out of sight of the filter now, or gone.
        m_view.rowsChanged();
        return;
    }
    table.prior();
    const bool first = table.bof();
    const store::Bookmark before = table.bookmark();
    // Undoes the walk, so looking for the neighbour does not change the table's current row.
    if (standing.isSet())
        table.gotoBookmark(standing);
    // Counted with the moving row taken out. From 1 with the neighbour at 4, the target is 4, as
    // the neighbour slips up to 3; from 4 with the neighbour at 1, it is 2. A row that is first in
    // the table goes to 0.
    int to = 0;
    if (!first) {
        const int at = rowOf(before, from - 1);
        if (at < 0) {
            m_view.rowsChanged();
            return;
        }
        // Its place once it is out of the list: right after the row before it.
        to = at < from ? at + 1 : at;
    }
    if (to == from)
        return;
    // Qt counts the destination with the row still in its old place, so a move down needs one
    // more: from 1 to 4 passes 5, while from 4 to 2 passes 2.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    Row moving = std::move(m_rows[static_cast<std::size_t>(from)]);
    m_rows.erase(m_rows.begin() + from);
    m_rows.insert(m_rows.begin() + to, std::move(moving));
    m_placesKnown = false;
    endMoveRows();
}

void GridModel::postPending(int current)
{
    store::Table& table = m_source.table();
    if (m_source.canWalk() || !table.isOpen())
        return;
    const bool edited = table.state() == store::Table::State::Edit;
    // Read before the post, whose own change to the stamp would look like another object's write.
    const bool stale = othersWrote();
    table.post();
    noteOwnWrite();
    // Only an edit of a shown row can be refreshed by itself; an appended row, or rows already out
    // of date, take the -1 path to a full read.
    const int row = edited && !stale ? rowOf(table.bookmark(), current) : -1;
    if (row < 0) {
        // A row this grid does not show: read them all.
        m_view.rowsChanged();
        return;
    }
    // Which fields the other control changed is not known here, so the row's place is checked in
    // any case.
    showPosted(row, false, true);
}

// The bookmark, not the row number, carries the target through, since both postPending and the
// wait for the view can shift the rows.
void GridModel::deleteRow(int row)
{
    store::Table& table = m_source.table();
    const store::Bookmark mark = markOf(row);
    postPending(row);
    const bool stale = othersWrote();
    // Only the row the question was about: one another object deleted is not replaced by its neighbour.
    if (!m_source.moveTo(mark)) {
        m_view.rowsChanged();
        return;
    }
    table.deleteRow();
    noteOwnWrite();
    if (stale) {
        m_view.rowsChanged();
        return;
    }
    m_view.whenSettled([this, mark] {
        const int at = rowOf(mark);
        if (at >= 0) {
            beginRemoveRows({}, at, at);
            m_rows.erase(m_rows.begin() + at);
            m_placesKnown = false;
            endRemoveRows();
        }
        // Deleting the last posted row leaves an editable grid empty, so the new row opens in its
        // stead.
        if (offersNewRow())
            openNewRow();
        m_source.rowMoved();
    });
}

// The new row stays outside m_rows, so known bookmark places remain right. With no posted rows it
// is row 0, and rowCount goes from 0 to 1.
bool GridModel::openNewRow()
{
    if (m_newRow)
        return false;
    const int at = postedRows();
    beginInsertRows({}, at, at);
    m_newRow = true;
    endInsertRows();
    return true;
}

void GridModel::dropNewRow()
{
    if (!m_newRow)
        return;
    const int at = postedRows();
    beginRemoveRows({}, at, at);
    m_newRow = false;
    endRemoveRows();
}

// Turning editing off takes away an unposted new row; turning it on opens one only over an open
// table without rows.
void GridModel::setEditable(bool editable)
{
    m_editable = editable;
    if (offersNewRow())
        openNewRow();
    else if (!editable)
        dropNewRow();
}

bool GridModel::offersNewRow() const { return m_editable && m_source.table().isOpen() && m_rows.empty(); }

bool GridModel::othersWrote() const
{
    const store::Table& table = m_source.table();
    return table.isOpen() && table.changeStamp() != m_stamp;
}

// Must follow each post or delete made here, or the next othersWrote takes it for another object's
// and has everything read again.
void GridModel::noteOwnWrite() { m_stamp = m_source.table().changeStamp(); }

void GridModel::showPosted(int row, bool wasNew, bool mayMove)
{
    const store::Bookmark mark = m_source.table().bookmark();
    Row posted{mark, m_source.rowTexts(m_fields)};
    if (wasNew) {
        // The new row becomes a posted row, last until it is put in its place.
        m_rows.push_back(std::move(posted));
        // The row count does not change, so no insert is signalled: 0 posted rows and the new one
        // make 1, and so does 1 posted row without it.
        m_newRow = false;
        m_placesKnown = false;
    } else {
        row = rowOf(mark, row);
        if (row < 0) {
            m_view.rowsChanged();
            return;
        }
        m_rows[static_cast<std::size_t>(row)] = std::move(posted);
    }
    emitRowChanged(row);
    afterWrite(mark, wasNew || mayMove);
}

// The row is placed before rowMoved tells the other controls. The step holds the bookmark because
// row numbers may change before it runs.
void GridModel::afterWrite(const store::Bookmark& mark, bool mayMove)
{
    m_view.whenSettled([this, mark, mayMove] {
        if (mayMove)
            placeRow(mark);
        m_source.rowMoved();
    });
}

void GridModel::emitRowChanged(int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); }

}
