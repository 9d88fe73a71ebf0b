// The windows that keep their state between uses: created once at start, hidden,
// in a fixed order with the main window first, and reached through their one
// instance for the rest of the run. A window not built yet has no maker and is
// passed over.
#pragma once
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace app {

struct PersistentWindow {
    const char* className;
    std::function<QWidget*()> make;   // empty while the window is not built
};

// Every persistent window in creation order.
const std::vector<PersistentWindow>& persistentWindows();

class WindowRegistry {
public:
    WindowRegistry() = default;
    ~WindowRegistry();   // destroys the windows, last created first
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    // Creates, hidden and in order, every window that has a maker and is not there yet.
    void createAll();

    const std::vector<QWidget*>& created() const { return m_windows; }
    QWidget* find(const QString& objectName) const;
    template <class T>
    T* get() const
    {
        for (QWidget* w : m_windows)
            if (auto* typed = qobject_cast<T*>(w))
                return typed;
        return nullptr;
    }

private:
    std::vector<QWidget*> m_windows;
    std::vector<const char*> m_made;
};

// The program's registry while the program runs; nullptr before and after.
WindowRegistry* windows();
void setWindows(WindowRegistry* registry);

}
