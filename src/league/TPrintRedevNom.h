// The nomination form "REDEV Best Club Pigeon of the Year": the kept performances
// of the bird `RedevTemp` holds, its average, owner and club, and the lines the
// chairman and the race secretary sign.
#pragma once
#include "redev_print_window.h"

#include "league/league_views.h"

#include <QString>

// What the form takes from the viewer besides `RedevTemp`.
struct NominationFormTexts {
    const league::LeagueViewInfo& view;   // the category shown
    QString average;                      // two decimals; empty without performances
    QString club, contact, chairman, secretary;
};

class TPrintRedevNom : public RedevPrintWindow {
    Q_OBJECT
public:
    TPrintRedevNom(std::string database, QWidget* parent = nullptr);

    void FormShow(const NominationFormTexts& texts);
};
