// The bird register of the organisation: every registered bird grouped by member
// number, within a member by ring number, letters and year, under the
// organisation's name. Created hidden at start; the printing menu shows it, which
// previews the report, and closes it again.
#pragma once
#include "register_print_window.h"

class TBRegisterPrint : public RegisterPrintWindow {
    Q_OBJECT
public:
    explicit TBRegisterPrint(std::string database, QWidget* parent = nullptr);

    report::Report& QuickRep1;

    void FormShow() override;
};
