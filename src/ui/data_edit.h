// An edit on one field of a table's current row. It shows the field whenever the
// row changes; text typed into it goes into the row when the edit is left, putting
// the table into edit mode. Posting is the window's business.
#pragma once
#include "data_source.h"

#include <QLineEdit>

namespace ui {

class DataEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DataEdit(QWidget* parent = nullptr);

    void bind(DataSource* source, const std::string& field);
    const std::string& field() const { return m_field; }

    // Writes a changed text into the current row and shows what the row took;
    // store::EngineError when the field cannot take it. Nothing while the table is closed.
    void writeBack();

private:
    void showField();

    DataSource* m_source = nullptr;
    std::string m_field;
    QString m_shown;
};

}
