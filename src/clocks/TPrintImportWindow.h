// The member clock print: the rows of `ClockTemp` (one member's clock rows, filled
// by the clock data window) as an A4 report with a signature footer. Showing the
// window builds the title from the first row and runs the modal preview, from
// which the user prints; the caller closes it again. Never seen on screen itself.
#pragma once
#include "report/report.h"
#include "store/table.h"
#include "ui/form_dialog.h"

#include <memory>

namespace report {
class TableSource;
}

class TPrintImportWindow : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TPrintImportWindow(QWidget* parent = nullptr);
    ~TPrintImportWindow() override;

    report::Report QuickRep1;

    void FormShow() override;
    void FormClose() override;

private:
    store::Table m_rows;
    std::unique_ptr<report::TableSource> m_source;
};
