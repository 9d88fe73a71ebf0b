// Building blocks of the clock data window: its overlapping panels, buttons and
// labels, the instruction and help panels made from their texts, and bringing a
// panel to the front or sending it back.
#pragma once
#include "clock_window_texts.h"

#include <QString>

#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QRect;
class QWidget;

namespace ui {
class ButtonLabel;
}

namespace clocks {

QFrame* makePanel(QWidget* parent, const char* name, const QRect& geometry);
QPushButton* makeButton(QWidget* parent, const char* name, const char* caption);
QLabel* makeLabel(QWidget* parent, const QString& text, bool bold = false);

// "Select Clock to Import" over the ten logos, each with its caption under it;
// `images` gets the logos, `Image1` .. `Image10`.
QFrame* makeLogoPanel(QWidget* parent, std::array<ui::ButtonLabel*, 10>& images);

// The title, the lines and a "Close" button named as the text says; `close` gets the button.
QFrame* makeInstructionPanel(QWidget* parent, const InstructionText& text, QPushButton*& close);
// "General Procedures" and the rest of the guide, with its "Close" button `BitBtn1`.
QFrame* makeHelpPanel(QWidget* parent, QPushButton*& close);

// Panels that share a place come to the front over the others and go back again.
void front(QWidget* panel);
void back(QWidget* panel);
// A panel laid out in a place it shares keeps its room while sent back, so the
// window keeps one size whichever panel is in front.
void keepRoomWhenBack(QWidget* panel);

}
