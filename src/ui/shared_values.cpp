/*
 * The organisation's name is read from the bound label's caption while that label exists,
 * otherwise from m_name.
 */
#include "shared_values.h"

#include <QLabel>

namespace ui {

std::string SharedValues::organisationName() const
{
    return m_nameLabel ? m_nameLabel->text().toStdString() : m_name;
}

void SharedValues::setOrganisationName(const std::string& name)
{
    m_name = name;
    // Both copies are written, so the name set here outlasts the label.
    if (m_nameLabel)
        m_nameLabel->setText(QString::fromStdString(name));
}

void SharedValues::bindOrganisationName(QLabel* label)
{
    m_nameLabel = label;
    if (label)
        label->setText(QString::fromStdString(m_name));
}

SharedValues& shared()
{
    static SharedValues values;
    return values;
}

}
