/*
 * Makes windows from a list of makers and finds them again by walking the list of those made.
 * Window and class name sit at the same index of two vectors that grow together. The free
 * functions work on whichever registry `setWindows` was last given, and treat a null one as having
 * no windows.
 */
#include "window_registry.h"

#include <algorithm>

namespace ui {

namespace {

WindowRegistry* current = nullptr;

}

WindowRegistry::WindowRegistry(std::vector<PersistentWindow> order) : m_order(std::move(order)) {}

WindowRegistry::~WindowRegistry()
{
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
        delete *it;
}

bool WindowRegistry::hasMaker(std::string_view className) const
{
    return std::any_of(m_order.begin(), m_order.end(),
                       [&](const PersistentWindow& w) { return className == w.className && w.make; });
}

void WindowRegistry::createAll()
{
    for (const auto& entry : m_order) {
        // Skipping a class already made lets a second call add just what is absent, and gives a
        // class listed twice one window.
        if (!entry.make || byClass(entry.className))
            continue;
        QWidget* window = entry.make();
        window->hide();
        m_windows.push_back(window);
        // Must follow each push above, because `byClass` uses an index found here to read
        // `m_windows`.
        m_classes.emplace_back(entry.className);
    }
}

QWidget* WindowRegistry::byClass(std::string_view className) const
{
    for (std::size_t i = 0; i < m_classes.size(); ++i)
        if (m_classes[i] == className)
            return m_windows[i];
    return nullptr;
}

QWidget* WindowRegistry::find(const QString& objectName) const
{
    for (QWidget* w : m_windows)
        if (w->objectName() == objectName)
            return w;
    return nullptr;
}

WindowRegistry* windows() { return current; }
void setWindows(WindowRegistry* registry) { current = registry; }

bool canMake(std::string_view className) { return current && current->hasMaker(className); }

void showAndClose(std::string_view className)
{
    QWidget* window = current ? current->byClass(className) : nullptr;
    if (!window)
        return;
    window->show();
    window->close();
}

}
