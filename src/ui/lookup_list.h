// A drop-down list of one field of a table's rows, in the table's order, with
// more fields beside it in the dropped-down list when asked. Picking an entry
// moves the table to that row, so the table's current row is the pick.
#pragma once
#include "data_source.h"

#include <QComboBox>
#include <vector>

namespace ui {

class LookupList : public QComboBox {
    Q_OBJECT
public:
    explicit LookupList(QWidget* parent = nullptr);

    // Shows `listField`; the key of an entry is its `keyField` (default: the shown field).
    void bind(DataSource* source, const std::string& listField, const std::string& keyField = {});
    // Columns shown after the list field while the list is dropped down. Call before bind.
    void setMoreColumns(std::vector<std::string> fields);
    // The key of the entry shown; "" when none.
    QString key() const;
    // Shows the first entry with this key and moves the table there; false when absent.
    bool setKey(const QString& key);

signals:
    void picked(const QString& key);

private:
    void reload();

    DataSource* m_source = nullptr;
    std::string m_listField, m_keyField;
    std::vector<std::string> m_moreColumns;
    QStringList m_keys;
    std::vector<store::Bookmark> m_marks;   // the row of each entry
};

}
