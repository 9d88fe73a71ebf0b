// Chooses the previewer: installed, else the window on a display, else the
// headless recorder, so a test can never hang on a modal window.
#include "report/previewer.h"

#include "report/preview_dialogs.h"
#include "report/preview_window.h"

#include <QGuiApplication>

namespace report {

namespace {

Previewer* g_installed = nullptr;

class WindowPreviewer : public Previewer {
public:
    void preview(const RenderedReport& report) override
    {
        QtPreviewDialogs dialogs;
        PreviewWindow window(report, dialogs);
        window.exec();
    }
};

bool headless()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

}

RecordingPreviewer& headlessRecorder()
{
    static RecordingPreviewer recorder;
    return recorder;
}

Previewer& currentPreviewer()
{
    if (g_installed)
        return *g_installed;
    if (headless())
        return headlessRecorder();
    static WindowPreviewer window;
    return window;
}

ScopedPreviewer::ScopedPreviewer(Previewer& previewer) : m_previous(g_installed)
{
    g_installed = &previewer;
}

ScopedPreviewer::~ScopedPreviewer() { g_installed = m_previous; }

}
