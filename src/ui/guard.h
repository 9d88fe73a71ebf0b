// One user action at a time. An error of the table store that nothing caught ends
// the action with its message in an information box, and the program runs on:
// no exception ever reaches the Qt event loop. An action after which the open
// organisation's folder takes no more writes (a job that a full disk left half
// written, store/write_refusal.h) also leaves the organisation: its windows close
// back to the main window, and the user opens it again once there is room.
#pragma once
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace ui {

// Shows the error's message as an information box; leaves the organisation when
// the error is a refused write.
void reportUncaught(const std::exception& error);

// How the program leaves the open organisation (the main option window sets it
// while it lives); an empty function does nothing.
void setLeaveOrganisation(std::function<void()> leave);

// Runs the action; false when an error ended it (its message has been shown).
bool runGuarded(const std::function<void()>& action);

// Wraps a handler for connect(): whatever the signal passes, the handler takes
// what it can use, and runs guarded.
template <class Handler>
auto guard(Handler handler)
{
    return [handler](auto&&... args) mutable {
        runGuarded([&] {
            if constexpr (std::is_invocable_v<Handler&, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else
                handler();
        });
    };
}

}
