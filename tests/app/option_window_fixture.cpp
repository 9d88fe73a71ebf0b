/*
 * Starts the program with the windows that windowOrder() names and wraps first openings, leaving
 * and table access in short calls. Rows are reached by the organisation's folder, not its alias,
 * so these calls also work after the option window has been left.
 */
#include "option_window_fixture.h"

#include "league/TRedevCalcWindow.h"
#include "ui/shared_values.h"

#include <QDialog>

void OptionWindowTest::SetUp()
{
    MainWindowTest::SetUp();
    startProgram(windowOrder());
}

QString OptionWindowTest::redevMode() { return persistent<TRedevCalcWindow>().Label1->text(); }

std::vector<QString> OptionWindowTest::openFirstTime(const char* addLabel, const char* list, const QString& name,
                                                     int dialogs, const std::function<void(QDialog&)>& during)
{
    add(addLabel, name);
    m_shown.clear();
    // The steps are queued before the pick because the dialogs are modal and run inside it.
    for (int i = 0; i < dialogs; ++i)
        modals.then([this, during](QDialog& dialog) {
            m_shown.push_back(dialog.objectName());
            if (during)
                during(dialog);
        });
    pick(list, name);
    return m_shown;
}

void OptionWindowTest::exitOption() { testsupport::click(option(), "OpsieExitButton"); }

void OptionWindowTest::addRow(const char* table, const testsupport::FieldValues& values)
{
    testsupport::addRow(ui::shared().organisationFolder, table, values);
}

std::vector<std::string> OptionWindowTest::column(const char* table, const char* field)
{
    return testsupport::column(ui::shared().organisationFolder, table, field);
}
