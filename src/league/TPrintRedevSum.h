// The bird summary print of the league viewer: the birds `RedevTemp` holds (the
// first N of a league table, with their running positions) under the title of the
// league they come from. Printed also when empty.
#pragma once
#include "redev_print_window.h"

#include "league/league_views.h"

class TPrintRedevSum : public RedevPrintWindow {
    Q_OBJECT
public:
    TPrintRedevSum(std::string database, QWidget* parent = nullptr);

    // Titles the report for the league shown and previews it.
    void FormShow(const league::LeagueViewInfo& view);
};
