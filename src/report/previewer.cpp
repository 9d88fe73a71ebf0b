// Chooses the previewer: the one installed, else the preview window.
#include "report/previewer.h"

#include "report/preview_dialogs.h"
#include "report/preview_window.h"

namespace report {

namespace {

// Decides where a report is previewed: in the previewer this points to, or in a modal window when
// it is null. It owns nothing; ScopedPreviewer sets it and puts the earlier one back, so nested
// scopes must end in reverse order.
Previewer* g_installed = nullptr;

class WindowPreviewer : public Previewer {
public:
    void preview(const RenderedReport& report) override
    {
        QtPreviewDialogs dialogs;
        PreviewWindow window(report, dialogs);
        // exec blocks until the window closes, so the window and its dialogs can live on the
        // stack.
        window.exec();
    }
};

}

Previewer& currentPreviewer()
{
    if (g_installed)
        return *g_installed;
    static WindowPreviewer window;
    return window;
}

ScopedPreviewer::ScopedPreviewer(Previewer& previewer) : m_previous(g_installed)
{
    g_installed = &previewer;
}

ScopedPreviewer::~ScopedPreviewer() { g_installed = m_previous; }

}
