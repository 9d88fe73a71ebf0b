/*
 * Keeps a back-to-front order beside a QStackedLayout, which shows one page at a time. Each change
 * edits the order first, then makes its last entry the current page; a panel that was never added
 * changes nothing.
 */
#include "panel_stack.h"

#include <QStackedLayout>
#include <algorithm>

namespace ui {

PanelStack::PanelStack(QWidget* parent) : QWidget(parent), m_layout(new QStackedLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
}

void PanelStack::addPanel(QWidget* panel)
{
    m_layout->addWidget(panel);
    m_order.push_back(panel);
    showFront();
}

void PanelStack::bringToFront(QWidget* panel)
{
    const auto at = std::find(m_order.begin(), m_order.end(), panel);
    if (at == m_order.end())
        return;
    std::rotate(at, at + 1, m_order.end());
    showFront();
}

void PanelStack::sendToBack(QWidget* panel)
{
    const auto at = std::find(m_order.begin(), m_order.end(), panel);
    if (at == m_order.end())
        return;
    // The others keep their order: with A, B, C, sending C back gives C, A, B, so B shows.
    std::rotate(m_order.begin(), at, at + 1);
    showFront();
}

QWidget* PanelStack::front() const { return m_order.empty() ? nullptr : m_order.back(); }

void PanelStack::showFront()
{
    if (QWidget* panel = front())
        m_layout->setCurrentWidget(panel);
}

}
