// The club's separate page: the pool payouts and nomination results printed
// "Apart", on a page of their own after the club's race result. Created hidden
// at start and reused; the print options show it and close it again.
#pragma once
#include "separate_page_window.h"

class TClubAResultWindow : public SeparatePageWindow {
    Q_OBJECT
public:
    explicit TClubAResultWindow(std::string database, QWidget* parent = nullptr);
};
