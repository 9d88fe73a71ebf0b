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
    // store::EngineError when the field cannot take it. Nothing while the table is
    // closed, and nothing for a text refused and not typed again since: its refusal
    // has been told.
    void writeBack();
    // The text on screen is one the field refused: none of it is in the row.
    bool refused() const { return !m_refused.isNull() && text() == m_refused; }

private:
    void showField();

    DataSource* m_source = nullptr;
    std::string m_field;
    QString m_shown;
    QString m_refused;
};

}
