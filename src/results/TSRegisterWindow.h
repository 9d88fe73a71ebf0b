// The birds of one member, picked in the member picker, by ring number, letters
// and year. Created hidden at start; the printing menu shows it, which asks for
// the member and previews the report, and closes it again. A pick left without a
// member previews nothing.
#pragma once
#include "register_print_window.h"

class TSRegisterWindow : public RegisterPrintWindow {
    Q_OBJECT
public:
    explicit TSRegisterWindow(std::string database, QWidget* parent = nullptr);

    report::Report& QuickRep1;

    void FormShow() override;
};
