// The windows that keep their state between uses: created once at start, hidden,
// in a fixed order with the main window first, and reached through their one
// instance for the rest of the run, by class or object name, so a window of any
// subsystem can show another's without including it. The program feeds the
// registry its list of makers; a window without a maker is not built yet and is
// passed over.
#pragma once
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct PersistentWindow {
    const char* className;
    std::function<QWidget*()> make;   // empty while the window is not built
};

class WindowRegistry {
public:
    // `order`: every persistent window in creation order, each with its maker when built.
    explicit WindowRegistry(std::vector<PersistentWindow> order);
    ~WindowRegistry();   // destroys the windows, last created first
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    const std::vector<PersistentWindow>& order() const { return m_order; }
    // True when the class is one of the persistent windows and has a maker.
    bool hasMaker(std::string_view className) const;

    // Creates, hidden and in order, every window that has a maker and is not there yet.
    void createAll();

    const std::vector<QWidget*>& created() const { return m_windows; }
    // The window of that class or object name; nullptr when it was not created.
    QWidget* byClass(std::string_view className) const;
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
    std::vector<PersistentWindow> m_order;
    std::vector<QWidget*> m_windows;
    std::vector<std::string> m_classes;   // of m_windows, in step
};

// The program's registry while the program runs; nullptr before and after.
WindowRegistry* windows();
void setWindows(WindowRegistry* registry);

// True while the program's registry has a maker for the class: a button that opens
// a window not built yet waits for it.
bool canMake(std::string_view className);

// Shows the persistent window of that class and closes it again at once: a report
// window's showing builds its report and runs the modal preview. Nothing when
// there is no such window.
void showAndClose(std::string_view className);

// The persistent window of that class, or nullptr when there is no registry or no such window.
template <class T>
T* persistent()
{
    const WindowRegistry* registry = windows();
    return registry ? registry->get<T>() : nullptr;
}

}
