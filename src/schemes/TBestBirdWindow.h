// The best-bird list of a scheme as `BestTemp` holds it, in the order written.
#pragma once
#include "scheme_report_window.h"

class TBestBirdWindow : public SchemeReportWindow {
    Q_OBJECT
public:
    explicit TBestBirdWindow(std::string database, QWidget* parent = nullptr);
    // Previews the list of `SelectedSchemeName`; an empty list is still titled.
    void FormShow();
};
