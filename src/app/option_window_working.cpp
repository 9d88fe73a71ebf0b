#include "option_window_working.h"

#include "ui/window_registry.h"

#include <QPointer>
#include <vector>

namespace app {

void closeWorkingWindows(const ui::WindowRegistry& registry)
{
    // A window's close may close or show another (a helper window brings back the
    // one it stood in for), so the ones on screen are taken first, and again until
    // none is left; the rounds are bounded should two windows keep showing each other.
    for (std::size_t round = 0; round <= registry.created().size(); ++round) {
        std::vector<QPointer<QWidget>> open;
        for (QWidget* w : registry.created()) {
            const QString name = w->objectName();
            if (w->isVisible() && name != QLatin1String("HoofWindow") && name != QLatin1String("HoofOpsie"))
                open.emplace_back(w);
        }
        if (open.empty())
            return;
        for (const auto& w : open)
            if (w && w->isVisible())
                w->close();
    }
}

}
