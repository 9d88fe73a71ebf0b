#include "data_edit.h"

#include "field_text.h"
#include "guard.h"
#include "store/errors.h"

namespace ui {

DataEdit::DataEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::editingFinished, this, guard([this] { writeBack(); }));
    // Text typed anew is the user's next try, told again when refused again.
    connect(this, &QLineEdit::textEdited, this, [this] { m_refused = QString(); });
}

void DataEdit::bind(DataSource* source, const std::string& field)
{
    if (m_source)
        m_source->disconnect(this);
    m_source = source;
    m_field = field;
    connect(source, &DataSource::reloaded, this, guard([this] { showField(); }));
    connect(source, &DataSource::currentChanged, this, guard([this] { showField(); }));
    showField();
}

void DataEdit::showField()
{
    store::Table& table = m_source->table();
    m_shown = table.isOpen() && (table.hasRow() || table.state() == store::Table::State::Insert)
        ? fieldText(table, m_field)
        : QString();
    m_refused = QString();
    setText(m_shown);
}

void DataEdit::writeBack()
{
    if (!m_source || text() == m_shown || refused())
        return;
    store::Table& table = m_source->table();
    // Closed under the edit (a window's close step, for one): the row it showed is gone.
    if (!table.isOpen())
        return;
    if (table.state() == store::Table::State::Browse)
        table.edit();
    try {
        setFieldText(table, m_field, text());
    } catch (const store::EngineError&) {
        m_refused = text();
        throw;
    }
    m_refused = QString();
    // What the row took: text cut to the field's width, a number in its fixed form.
    m_shown = fieldText(table, m_field);
    setText(m_shown);
}

}
