/*
 * Builds the panels, labels and buttons of the clock window from the type table and the fixed
 * texts. The small makers create one widget each, and the logo, instruction and help panels are
 * put together from them. Widgets get their parent on creation, so Qt deletes them with it and the
 * returned pointers are not the caller's to delete. Instruction and help panels start hidden;
 * front shows one and back hides it again. No clicks are connected here, which is why the logos
 * and Close buttons are handed out through reference parameters.
 */
#include "clock_window_panels.h"

#include "clock_logos.h"

#include "ui/button_label.h"
#include "ui/panel_cover.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace clocks {

QFrame* makePanel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    // The panel paints its own background, so that one lying under it does not show through.
    panel->setAutoFillBackground(true);
    panel->setGeometry(geometry);
    return panel;
}

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QLatin1String(name));
    // In a dialog, Qt would otherwise let Enter press an auto-default button.
    button->setAutoDefault(false);
    return button;
}

QLabel* makeLabel(QWidget* parent, const QString& text, bool bold)
{
    auto* label = new QLabel(text, parent);
    if (bold) {
        // font() gives a reference to a constant, so a copy is changed and set back.
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

QFrame* makeLogoPanel(QWidget* parent, std::array<ui::ButtonLabel*, 10>& images)
{
    QFrame* panel = makePanel(parent, "Panel2", QRect());
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(makeLabel(panel, QStringLiteral("Select Clock to Import"), true), 0, Qt::AlignHCenter);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    const auto& types = clockTypes();
    // The index drives everything: i = 5 fills images[5], is named Image6 and stands in row 2,
    // column 1 of the two-column grid. The array and the type table both have ten entries and must
    // stay the same length.
    for (std::size_t i = 0; i < types.size(); ++i) {
        auto* image = new ui::ButtonLabel(QString(), panel);
        image->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        image->setPixmap(clockLogo(types[i]));
        image->setCursor(Qt::PointingHandCursor);
        images[i] = image;
        auto* cell = new QVBoxLayout;
        cell->addWidget(image, 0, Qt::AlignHCenter);
        // A type with an empty caption still gets its label, so the cells are built alike.
        cell->addWidget(makeLabel(panel, QString::fromUtf8(types[i].caption)), 0, Qt::AlignHCenter);
        grid->addLayout(cell, static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    return panel;
}

QFrame* makeInstructionPanel(QWidget* parent, const InstructionText& text, QPushButton*& close)
{
    QFrame* panel = makePanel(parent, text.objectName, QRect());
    auto* lines = new QVBoxLayout(panel);
    lines->addWidget(makeLabel(panel, QString::fromUtf8(text.title), true));
    for (const char* line : text.lines)
        lines->addWidget(makeLabel(panel, QString::fromUtf8(line)));
    // The stretch takes up spare height, keeping the lines at the top and the button at the
    // bottom.
    lines->addStretch();
    close = makeButton(panel, text.closeButton, "Close");
    lines->addWidget(close, 0, Qt::AlignRight);
    panel->hide();
    return panel;
}

QFrame* makeHelpPanel(QWidget* parent, QPushButton*& close)
{
    QFrame* panel = makePanel(parent, "Panel7", QRect());
    auto* help = new QVBoxLayout(panel);
    for (const auto& line : helpLines())
        help->addWidget(makeLabel(panel, QString::fromUtf8(line.text), line.heading));
    help->addStretch();
    close = makeButton(panel, "BitBtn1", "Close");
    help->addWidget(close, 0, Qt::AlignRight);
    panel->hide();
    return panel;
}

void front(QWidget* panel)
{
    ui::showInFront(*panel);
}

void back(QWidget* panel) { panel->hide(); }

void keepRoomWhenBack(QWidget* panel)
{
    // sizePolicy() returns a copy, so the changed policy must be set back to take effect. It has
    // to be set on a panel before hiding it can leave its place in the layout reserved.
    QSizePolicy policy = panel->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    panel->setSizePolicy(policy);
}

}
