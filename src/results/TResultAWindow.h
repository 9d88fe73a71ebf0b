// The separate page of a division, federation or combine: its own level's pool
// payouts and nomination results printed "Apart", with each member's club.
// Created hidden at start and reused; the print options show it and close it.
#pragma once
#include "separate_page_window.h"

class TResultAWindow : public SeparatePageWindow {
    Q_OBJECT
public:
    explicit TResultAWindow(std::string database, QWidget* parent = nullptr);
};
