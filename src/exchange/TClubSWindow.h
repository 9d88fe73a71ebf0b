// "Select Club": the organisation's member clubs, one row picked at a time; each
// click writes that club into the import's answers as the replacement for an
// imported club name, so the last row clicked counts. Lives for the run; shown
// modally by the club-name question.
#pragma once
#include "import_answers.h"
#include "store/table.h"
#include "ui/form_dialog.h"

namespace ui {
class DataGrid;
class DataSource;
}

class TClubSWindow : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TClubSWindow(QWidget* parent = nullptr);

    // Shows the run's window (or one of its own when there is none) modally, its
    // picks going into `answers`.
    static void pick(exchange::ImportAnswers& answers, QWidget* parent);

    ui::DataGrid* DBGrid1;

    void FormShow() override;
    void FormClose() override;
    void DBGrid1CellClick();

private:
    store::Table CClubTable;
    ui::DataSource* m_clubSource;
    exchange::ImportAnswers* m_answers = nullptr;
};
