// The program started in a fresh base folder with every built persistent window,
// and short ways to open an organisation through the main window and to reach its
// tables.
#pragma once
#include "main_window_fixture.h"
#include "table_rows.h"

#include "app/THoofOpsie.h"

#include <QString>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class OptionWindowTest : public MainWindowTest {
protected:
    void SetUp() override;
    // The persistent windows the program starts with.
    virtual std::vector<ui::PersistentWindow> windowOrder() const { return app::persistentWindows(); }

    THoofOpsie& option() { return persistent<THoofOpsie>(); }

    // Adds the organisation and opens it; the first opening's dialogs each get one
    // step that records its object name and then runs `during` (when given).
    std::vector<QString> openFirstTime(const char* addLabel, const char* list, const QString& name,
                                       int dialogs, const std::function<void(QDialog&)>& during = {});
    void exitOption();

    // Rows of the open (or last opened) organisation's tables, through its folder.
    void addRow(const char* table, const testsupport::FieldValues& values);
    std::vector<std::string> column(const char* table, const char* field);

    // The mode the REDEV step was last run with; empty while it never ran.
    QString redevMode();

private:
    std::vector<QString> m_shown;
};
