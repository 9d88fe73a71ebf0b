// The clock-detail question of the clock import: every clock detail of every race
// in `ClockDetailRace`, in key order, under the heading "Choose which Clock Detail
// to use for " and the race. A click on a detail of that race answers and closes;
// a detail of another race is refused with a message and the list stays, so a bird
// is never entered under another race's clock. Made for one question, shown
// modally and freed after; closed otherwise it answers nothing.
#pragma once
#include "race/clock_detail.h"
#include "store/table.h"
#include "ui/form_dialog.h"

#include <optional>
#include <string>

class QLabel;

namespace ui {
class DataGrid;
class DataSource;
}

class TClockDetailWindow : public ui::FormDialog {
    Q_OBJECT
public:
    // `database`: the organisation's alias or folder.
    TClockDetailWindow(std::string database, std::string raceName, QWidget* parent = nullptr);
    ~TClockDetailWindow() override;

    QLabel* Label1;   // the heading
    ui::DataGrid* DBGrid1;

    void FormShow() override;
    void DBGrid1CellClick();
    void FormClose() override;

    // The detail picked; nothing while none was.
    const std::optional<race::ClockDetailKey>& picked() const { return m_picked; }

private:
    std::string m_database, m_race;
    store::Table m_details;
    ui::DataSource* m_source;
    std::optional<race::ClockDetailKey> m_picked;
};
