// Zoom steps are the usual percentages; a fitted zoom between two steps moves to
// the neighbouring step, never back to itself.
#include "report/preview_state.h"

#include <algorithm>
#include <array>

namespace report {

namespace {

// Holds the page number within the report and the zoom within kMinZoom to kMaxZoom. zoomIn and
// zoomOut search these steps by bisection, so they must stay in ascending order. Both go through
// setZoom, which ends a fit, while setFit stores the fit and lets refit work out the zoom.
constexpr std::array<double, 11> kSteps{0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0};

}

// An empty report counts as one page, so last() gives page 0 and not -1.
PreviewState::PreviewState(int pageCount) : m_pageCount(std::max(1, pageCount)) {}

void PreviewState::prior()
{
    if (m_page > 0)
        --m_page;
}

void PreviewState::next()
{
    if (!atLast())
        ++m_page;
}

void PreviewState::last() { m_page = m_pageCount - 1; }

void PreviewState::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    m_fit = Fit::None;
}

void PreviewState::zoomIn()
{
    // The tiny margin makes a zoom that differs from a step only by rounding count as that step;
    // 1.0 and a fitted 1.1 both go to 1.25.
    const auto it = std::upper_bound(kSteps.begin(), kSteps.end(), m_zoom + 1e-9);
    setZoom(it == kSteps.end() ? kMaxZoom : *it);
}

void PreviewState::zoomOut()
{
    const auto it = std::lower_bound(kSteps.begin(), kSteps.end(), m_zoom - 1e-9);
    // At or below the lowest step the zoom stays where it is: 0.1 must not jump up to 0.25.
    setZoom(it == kSteps.begin() ? std::min(m_zoom, kSteps.front()) : *(it - 1));
}

void PreviewState::setFit(Fit fit, QSize page, QSize viewport)
{
    m_fit = fit;
    refit(page, viewport);
}

void PreviewState::refit(QSize page, QSize viewport)
{
    if (m_fit == Fit::None || page.isEmpty() || viewport.isEmpty())
        return;
    const double byWidth = double(viewport.width()) / page.width();
    const double byHeight = double(viewport.height()) / page.height();
    const double zoom = m_fit == Fit::Width ? byWidth : std::min(byWidth, byHeight);
    // Set directly, because setZoom would end the fit.
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
}

}
