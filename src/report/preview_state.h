// Which page the preview shows and how large: plain state the preview window
// wires its buttons to, kept apart so the rules are checked without a window.
#pragma once
#include <QSize>

namespace report {

class PreviewState {
public:
    enum class Fit { None, Width, Page };

    explicit PreviewState(int pageCount);

    int page() const { return m_page; }          // 0-based
    int pageCount() const { return m_pageCount; }
    bool atFirst() const { return m_page == 0; }
    bool atLast() const { return m_page + 1 >= m_pageCount; }
    void first() { m_page = 0; }
    void prior();
    void next();
    void last();

    // Screen pixels per layout unit. A fit is worked out again whenever the view resizes.
    double zoom() const { return m_zoom; }
    Fit fit() const { return m_fit; }
    void setZoom(double zoom);        // clamped to the zoom range; ends a fit
    void zoomIn();                    // to the next step above
    void zoomOut();                   // to the next step below
    void setFit(Fit fit, QSize page, QSize viewport);
    void refit(QSize page, QSize viewport);   // keeps the fit, if any, for a new viewport

    static constexpr double kMinZoom = 0.1;
    static constexpr double kMaxZoom = 4.0;

private:
    int m_pageCount;
    int m_page = 0;
    double m_zoom = 1.0;
    Fit m_fit = Fit::None;
};

}
