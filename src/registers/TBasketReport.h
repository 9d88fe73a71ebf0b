// The basketing list: the birds one member basketed for one race, as basketing
// copied them into `BasketTemp`, with rubber band and basket numbers, a blank
// column to write the clocking time in and the club-level nominations. Lives for
// the run, hidden; showing it builds the title from the list and
// `BasketRaceName`, previews it modally (A4 portrait) and lets `BasketTemp` go.
#pragma once
#include "report/report.h"
#include "report/table_source.h"
#include "store/table.h"

#include <QWidget>

class TBasketReport : public QWidget {
    Q_OBJECT
public:
    explicit TBasketReport(QWidget* parent = nullptr);

    store::Table BasketTable;   // `BasketTemp` in primary order, bound while shown
    report::Report& report() { return m_report; }

    void FormShow();

private:
    report::TableSource m_rows{BasketTable, std::string()};
    report::Report m_report;
};
