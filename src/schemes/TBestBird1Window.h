// The average (to-win) list of a scheme as `BestTemp1` holds it, in "Best1Dex".
#pragma once
#include "scheme_report_window.h"

class TBestBird1Window : public SchemeReportWindow {
    Q_OBJECT
public:
    explicit TBestBird1Window(std::string database, QWidget* parent = nullptr);
    // Previews the list of `SelectedSchemeName`; an empty list is still titled.
    void FormShow();
};
