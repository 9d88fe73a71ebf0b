// The points report of a scheme over `PointTemp3`: the members with their
// position, club and twelve cells of race columns and "Total", previewed page by
// page as points_report_pages plans them. Shown and closed again by the scheme
// results window, which passes its "Only Last 6 Races" choice and keeps the
// number after the last race column for the scheme page.
#pragma once
#include "scheme_report_window.h"

#include <cstdint>

namespace ui {
class FlagLabel;
}

class TSchemeNorWindow : public SchemeReportWindow {
    Q_OBJECT
public:
    explicit TSchemeNorWindow(std::string database, QWidget* parent = nullptr);

    ui::FlagLabel* Label1;   // "Saplo": ordered lowest first
    ui::FlagLabel* Label2;   // the last column the sheet build wrote

    // Previews the pages of the scheme in `SelectedSchemeName`; returns the number
    // after the last race column. Engine errors (a Saplo order on a sheet without
    // it) propagate and end the report.
    std::int64_t FormShow(bool onlyLastSix);
};
