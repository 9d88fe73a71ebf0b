/*
 * Fills a combo box from a table's rows and keeps a key and a bookmark for each entry under the
 * same index. A user's pick moves the table to the entry's bookmark and emits picked; setKey makes
 * the same move from code without that signal. When the source reports a reload, the entries are
 * built again and the one shown is found by its key.
 */
#include "lookup_list.h"

#include "guard.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

namespace ui {

LookupList::LookupList(QWidget* parent) : QComboBox(parent)
{
    // Qt sends activated only for a user's choice, so setCurrentIndex in reload does not move the
    // table.
    connect(this, &QComboBox::activated, this, guard([this](int index) {
        if (!m_source || index < 0 || static_cast<std::size_t>(index) >= m_marks.size())
            return;
        m_source->goTo(m_marks[static_cast<std::size_t>(index)]);
        emit picked(key());
    }));
}

void LookupList::bind(DataSource* source, const std::string& listField, const std::string& keyField)
{
    // Cuts the old source off, so its reloads no longer refill this list; binding the same source
    // again leaves one connection.
    if (m_source)
        m_source->disconnect(this);
    m_source = source;
    m_listField = listField;
    m_keyField = keyField.empty() ? listField : keyField;
    connect(source, &DataSource::reloaded, this, guard([this] { reload(); }));
    reload();
}

void LookupList::setMoreColumns(std::vector<std::string> fields)
{
    m_moreColumns = std::move(fields);
    if (m_moreColumns.empty())
        return;
    auto* view = new QTableView(this);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setShowGrid(false);
    setView(view);
}

void LookupList::reload()
{
    if (!m_source->canWalk() && m_source->table().isOpen())
        return;
    const QString keep = key();
    clear();
    m_keys.clear();
    std::vector<std::string> fields{m_listField, m_keyField};
    fields.insert(fields.end(), m_moreColumns.begin(), m_moreColumns.end());
    auto* items = qobject_cast<QStandardItemModel*>(model());
    for (const auto& row : m_source->readRows(fields, &m_marks)) {
        addItem(row.value(0));
        m_keys << row.value(1);
        // The key at position 1 is not shown, so value 2 goes into model column 1, value 3 into
        // column 2.
        for (int c = 2; items && c < row.size(); ++c)
            items->setItem(count() - 1, c - 1, new QStandardItem(row.value(c)));
    }
    if (auto* table = qobject_cast<QTableView*>(view()))
        table->resizeColumnsToContents();
    // A key that is gone gives -1, which leaves no entry picked.
    setCurrentIndex(static_cast<int>(m_keys.indexOf(keep)));
}

QString LookupList::key() const
{
    const int i = currentIndex();
    return i >= 0 && i < m_keys.size() ? m_keys[i] : QString();
}

bool LookupList::setKey(const QString& key)
{
    const int i = static_cast<int>(m_keys.indexOf(key));
    // An absent key clears the entry shown but leaves the table where it stands.
    setCurrentIndex(i);
    if (i < 0 || !m_source)
        return false;
    m_source->goTo(m_marks[static_cast<std::size_t>(i)]);
    return true;
}

}
