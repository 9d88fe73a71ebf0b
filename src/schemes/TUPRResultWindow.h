// "UPR Results": a union award category's list as `PointTemp` holds it, titled
// with the scheme and the category. Loft lists print in nomination order; team
// lists highest score first, as they are numbered; ace lists lowest first.
#pragma once
#include "scheme_report_window.h"

class TUPRResultWindow : public SchemeReportWindow {
    Q_OBJECT
public:
    explicit TUPRResultWindow(std::string database, QWidget* parent = nullptr);
    // Previews the list of `SelectedSchemeName` in `SelectedAwardCategory`.
    void FormShow();
};
