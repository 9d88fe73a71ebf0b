/*
 * Lays out a conflict dialog from top to bottom and makes sure that closing it leaves one answer
 * behind. Derived constructors add rows, notes and buttons; side rows go into a grid placed
 * directly under the heading, while notes and buttons follow it in the order they are added. The
 * flag m_answered links a button's click with FormClose.
 */
#include "conflict_dialog.h"

#include "ui/controls.h"
#include "ui/guard.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace exchange {

ConflictDialog::ConflictDialog(const char* objectName, const QString& heading, QWidget* parent)
    : ui::FormDialog(parent)
{
    setObjectName(QLatin1String(objectName));
    setWindowTitle(heading);
    m_layout = new QVBoxLayout(this);
    auto* title = new QLabel(heading, this);
    ui::setTitleFont(*title, 1.2);
    m_layout->addWidget(title);
    m_sides = new QGridLayout;
    m_layout->addLayout(m_sides);
}

QLabel* ConflictDialog::addNote(const QString& text)
{
    auto* note = new QLabel(text, this);
    note->setWordWrap(true);
    m_layout->addWidget(note);
    return note;
}

std::vector<QLabel*> ConflictDialog::addSideRow(const QString& caption, const QStringList& values,
                                                const std::vector<const char*>& names)
{
    std::vector<QLabel*> labels;
    labels.push_back(new QLabel(caption, this));
    m_sides->addWidget(labels.back(), m_sideRows, 0);
    for (int i = 0; i < values.size(); ++i) {
        auto* value = new QLabel(values[i], this);
        // The list of names may be shorter than the values; the labels beyond it get no object
        // name.
        if (static_cast<size_t>(i) < names.size())
            value->setObjectName(QLatin1String(names[static_cast<size_t>(i)]));
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        m_sides->addWidget(value, m_sideRows, i + 1);
        labels.push_back(value);
    }
    ++m_sideRows;
    // Index 0 is the caption, so value i is at i + 1.
    return labels;
}

QPushButton* ConflictDialog::addAnswerButton(const char* name, const QString& caption, std::function<void()> answer)
{
    auto* button = ui::named<QPushButton>(this, name, caption);
    m_layout->addWidget(button);
    connect(button, &QPushButton::clicked, this, ui::guard([this, answer = std::move(answer)] {
        answer();
        // Set before accept(), because FormClose would otherwise write the neutral answer over the
        // one just given.
        m_answered = true;
        accept();
    }));
    return button;
}

void ConflictDialog::FormClose()
{
    if (!m_answered)
        neutralAnswer();
}

}
