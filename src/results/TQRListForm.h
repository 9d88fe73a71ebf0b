// The member register: every member by member number compared as text (10 before
// 9), four lines each, under the organisation's name. Created hidden at start;
// the printing menu shows it, which previews the report, and closes it again.
#pragma once
#include "register_print_window.h"

class TQRListForm : public RegisterPrintWindow {
    Q_OBJECT
public:
    explicit TQRListForm(std::string database, QWidget* parent = nullptr);

    report::Report& MemberShowWindow;

    void FormShow() override;
};
