#include "option_window_working.h"

#include "ui/window_registry.h"

#include <QPointer>
#include <vector>

namespace app {

void closeWorkingWindows(const ui::WindowRegistry& registry)
{
    // A window's close may close or show another, so the ones on screen are taken first.
    std::vector<QPointer<QWidget>> open;
    for (QWidget* w : registry.created()) {
        const QString name = w->objectName();
        if (w->isVisible() && name != QLatin1String("HoofWindow") && name != QLatin1String("HoofOpsie"))
            open.emplace_back(w);
    }
    for (const auto& w : open)
        if (w && w->isVisible())
            w->close();
}

}
