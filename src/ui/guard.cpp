#include "guard.h"

#include "messages.h"
#include "store/errors.h"
#include "store/write_refusal.h"

#include <stdexcept>
#include <utility>

namespace ui {

namespace {

std::function<void()>& leaving()
{
    static std::function<void()> leave;
    return leave;
}

void leaveOrganisation()
{
    // Taken out first: closing the windows runs actions of their own.
    if (auto leave = leaving())
        leave();
}

}

void setLeaveOrganisation(std::function<void()> leave)
{
    leaving() = std::move(leave);
}

void reportUncaught(const std::exception& error)
{
    messages().info(QString::fromStdString(error.what()));
    if (dynamic_cast<const store::WritesRefused*>(&error))
        leaveOrganisation();
}

bool runGuarded(const std::function<void()>& action)
{
    // A refusal that began during the action counts too, however its message
    // reached the user: an engine may have turned the error into an outcome.
    const std::size_t refusals = store::writeRefusals();
    bool done = false;
    try {
        action();
        done = true;
    } catch (const std::exception& error) {
        reportUncaught(error);
    } catch (...) {
        reportUncaught(std::runtime_error("Unknown error"));
    }
    if (store::writeRefusals() != refusals)
        leaveOrganisation();
    return done;
}

}
