#include "option_window_fixture.h"

#include "league/TRedevCalcWindow.h"
#include "store/table.h"
#include "ui/shared_values.h"

#include <QDialog>

void OptionWindowTest::SetUp()
{
    MainWindowTest::SetUp();
    startProgram();
}

QString OptionWindowTest::redevMode() { return persistent<TRedevCalcWindow>().Label1->text(); }

std::vector<QString> OptionWindowTest::openFirstTime(const char* addLabel, const char* list, const QString& name,
                                                     int dialogs, const std::function<void(QDialog&)>& during)
{
    add(addLabel, name);
    m_shown.clear();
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

void OptionWindowTest::addRow(const char* table, const Row& values)
{
    store::Table t(ui::shared().organisationFolder, table);
    t.open();
    t.append();
    for (const auto& [field, value] : values)
        t.setString(field, value);
    t.post();
}

std::vector<std::string> OptionWindowTest::column(const char* table, const char* field)
{
    store::Table t(ui::shared().organisationFolder, table);
    t.open();
    std::vector<std::string> values;
    for (t.first(); !t.eof(); t.next())
        values.push_back(t.isNull(field) ? "<empty>" : t.asString(field));
    return values;
}
