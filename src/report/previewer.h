// Where a report goes when it is previewed: the modal preview window, unless a
// previewer is installed for a while with ScopedPreviewer. The tests' main
// installs a recorder that keeps every rendered report and opens nothing.
#pragma once
#include "report/errors.h"
#include "report/rendered.h"

#include <vector>

namespace report {

class Previewer {
public:
    virtual ~Previewer() = default;
    // Returns when the preview is closed.
    virtual void preview(const RenderedReport& report) = 0;
};

// Keeps what was previewed, in order, for checks.
class RecordingPreviewer : public Previewer {
public:
    void preview(const RenderedReport& report) override { m_reports.push_back(report); }
    const std::vector<RenderedReport>& reports() const { return m_reports; }
    // ReportError when nothing was previewed.
    const RenderedReport& last() const
    {
        if (m_reports.empty())
            throw ReportError("No report was previewed");
        return m_reports.back();
    }
    void clear() { m_reports.clear(); }

private:
    std::vector<RenderedReport> m_reports;
};

// The installed previewer, else the preview window.
Previewer& currentPreviewer();

class ScopedPreviewer {
public:
    explicit ScopedPreviewer(Previewer& previewer);
    ~ScopedPreviewer();
    ScopedPreviewer(const ScopedPreviewer&) = delete;
    ScopedPreviewer& operator=(const ScopedPreviewer&) = delete;

private:
    Previewer* m_previous;
};

}
