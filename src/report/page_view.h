// The preview's paper: one rendered page drawn white on the window, at a zoom.
#pragma once
#include "report/rendered.h"

#include <QWidget>

namespace report {

class PageView : public QWidget {
    Q_OBJECT
public:
    PageView(const RenderedReport& report, QWidget* parent = nullptr);

    void showPage(int page, double zoom);   // resizes to the page at that zoom
    int page() const { return m_page; }
    double zoom() const { return m_zoom; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const RenderedReport& m_report;
    int m_page = 0;
    double m_zoom = 1.0;
};

}
