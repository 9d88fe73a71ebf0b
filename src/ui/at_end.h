// An action run at the end of a scope however the scope ends, as a window's
// handler needs to put its controls back after a failure too. An error of the
// action itself is passed over: the scope is already ending, by an error of its
// own when this runs during unwinding.
#pragma once
#include <functional>
#include <utility>

namespace ui {

class AtEnd {
public:
    explicit AtEnd(std::function<void()> action) : m_action(std::move(action)) {}
    ~AtEnd()
    {
        try {
            m_action();
        } catch (...) {
        }
    }
    AtEnd(const AtEnd&) = delete;
    AtEnd& operator=(const AtEnd&) = delete;

private:
    std::function<void()> m_action;
};

}
