#include "guard.h"

#include "messages.h"

#include <stdexcept>

namespace ui {

void reportUncaught(const std::exception& error)
{
    messages().info(QString::fromStdString(error.what()));
}

bool runGuarded(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        reportUncaught(error);
    } catch (...) {
        reportUncaught(std::runtime_error("Unknown error"));
    }
    return false;
}

}
