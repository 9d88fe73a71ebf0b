/*
 * Reads rows by walking the table's one shared cursor and putting it back, and moves that cursor
 * by bookmark, silently or with a signal to the controls.
 */
#include "data_source.h"

#include "field_text.h"

namespace ui {

DataSource::DataSource(store::Table& table, QObject* parent) : QObject(parent), m_table(table) {}

bool DataSource::canWalk() const { return m_table.state() == store::Table::State::Browse; }

std::vector<QStringList> DataSource::readRows(const std::vector<std::string>& fields,
                                              std::vector<store::Bookmark>* marks)
{
    std::vector<QStringList> rows;
    if (marks)
        marks->clear();
    if (!canWalk())
        return rows;
    // Taken before first(), because the walk moves the same cursor the controls read from.
    const store::Bookmark stoodOn = m_table.bookmark();
    for (m_table.first(); !m_table.eof(); m_table.next()) {
        rows.push_back(rowTexts(fields));
        if (marks)
            marks->push_back(m_table.bookmark());
    }
    // The loop leaves the table past its last row, so without this step the controls would have no
    // current row.
    if (!m_table.gotoBookmark(stoodOn))
        m_table.first();
    return rows;
}

QStringList DataSource::rowTexts(const std::vector<std::string>& fields) const
{
    QStringList texts;
    for (const auto& field : fields)
        texts << fieldText(m_table, field);
    return texts;
}

bool DataSource::moveTo(const store::Bookmark& mark)
{
    return m_table.isOpen() && m_table.gotoBookmark(mark);
}

bool DataSource::goTo(const store::Bookmark& mark)
{
    const bool moved = moveTo(mark);
    // Emitted even when the move failed, so the controls read again whichever row the table stands
    // on.
    emit currentChanged();
    return moved;
}

}
