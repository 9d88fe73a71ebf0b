// Fixed texts of the scheme window's panels: one label per line, in order.
#pragma once
#include <QLabel>
#include <QLayout>
#include <initializer_list>

inline void addTextLines(QWidget* parent, QLayout* layout, std::initializer_list<const char*> lines)
{
    for (const char* line : lines)
        layout->addWidget(new QLabel(QString::fromUtf8(line), parent));
}
