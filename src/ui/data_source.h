// Links one table object to the controls that show it. The controls read the
// table's current row; a control that picks a row moves the table there by the
// row's bookmark, so the table and every control on it stay on one row.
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

    // The shown text of these fields for every row in the table's order, and into
    // `marks` (when given) each row's bookmark. The table ends on the row it stood
    // on (the first row when that one has gone). Nothing while closed or while a
    // row is edited.
    std::vector<QStringList> readRows(const std::vector<std::string>& fields,
                                      std::vector<store::Bookmark>* marks = nullptr);
    // The shown text of these fields in the current row (or the row being edited).
    QStringList rowTexts(const std::vector<std::string>& fields) const;

    // Moves the table to the bookmarked row; false, the table unmoved, when the
    // row has gone or the table is closed. Silent: controls are not told (see goTo).
    bool moveTo(const store::Bookmark& mark);
    // moveTo, then tells the controls.
    bool goTo(const store::Bookmark& mark);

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
