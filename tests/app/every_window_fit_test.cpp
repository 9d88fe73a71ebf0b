// Every window the program makes, shown at its own size on an open organisation,
// its edits filled and its grids given long rows: no text a user types or reads
// may be cut. Values are the longest a field holds in the common case (the table
// below), not the longest it could take.
#include "open_organisation.h"
#include "text_fit.h"

#include "app/window_makers.h"
#include "ui/data_edit.h"
#include "ui/data_grid.h"
#include "ui/field_text.h"
#include "ui/messages.h"
#include "ui/modal.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <algorithm>
#include <iostream>
#include <map>

namespace {

// The common-case longest value of a field, by its name (or the edit's) without
// regard to case: the first entry whose key the name contains. Kept realistic:
// a ring number of 7 digits, a member number of 6, an e-mail address and an
// organisation name as clubs have them, a race named after its release point,
// ring letters of three, a colour of two words.
struct CommonValue {
    const char* key;
    const char* value;
};
const CommonValue commonValues[] = {
    {"mail", "pretorianorth.rc@gmail.com"},
    {"lat1", "-25"},
    {"long1", "28"},
    {"lat2", "59"},
    {"long2", "59"},
    {"lat3", "59.999"},
    {"long3", "59.999"},
    {"colo", "Blue Chequer"},
    {"letter", "SAR"},
    {"sex", "Hen"},
    {"ring", "2400101"},
    {"memno", "240011"},
    {"firstname", "Christiaan"},
    {"lastname", "van der Merwe"},
    {"racename", "Wesselsbron Open"},
    {"racepoint", "Wesselsbron"},
    {"racetype", "Normal Program Races"},
    {"address", "1234 Voortrekker Road"},
    {"postal", "0182"},
    {"zip", "0182"},
    {"tel", "012 345 6789"},
    {"phone", "012 345 6789"},
    {"cell", "082 345 6789"},
    {"idno", "7001015800085"},
    {"year", "2026"},
    {"velocity", "1495.5701"},
    {"speed", "1495.5701"},
    {"dist", "523.456"},
    {"name", "Pretoria North Racing Club"},
    {"club", "Pretoria North Racing Club"},
    {"union", "Pretoria North Racing Club"},
    {"org", "Pretoria North Racing Club"},
};
// An edit taking at most this many characters is filled up when its field is not in the table.
constexpr int shortField = 6;
// A date and time at their widest: the longest weekday and month names.
const QDateTime widestMoment(QDate(2026, 9, 16), QTime(23, 59, 59));

QString commonValue(const QString& name)
{
    const QString lower = name.toLower();
    for (const auto& v : commonValues)
        if (lower.contains(QLatin1String(v.key)))
            return QString::fromUtf8(v.value);
    return {};
}

// A field's long value in a grid's row: by its name, else by its kind.
QString rowValue(const store::FieldDef& field)
{
    QString byName = commonValue(QString::fromStdString(field.name));
    switch (field.type) {
    case store::FieldType::String:
        return (byName.isEmpty() ? QStringLiteral("Wesselsbron Open") : byName).left(field.size);
    case store::FieldType::Integer: {
        bool digits = false;
        byName.toLongLong(&digits);
        return digits ? byName : QStringLiteral("99999");
    }
    case store::FieldType::Float:
    case store::FieldType::Currency: return QStringLiteral("1495.5701");
    case store::FieldType::Date: return QStringLiteral("09/16/2026");
    case store::FieldType::Time: return QStringLiteral("23:59:59");
    case store::FieldType::DateTime: return QStringLiteral("09/16/2026 23:59:59");
    }
    return {};
}

// Boxes and questions while windows show: passed over, answered No, never failing:
// what a window says as it shows is not what this test is about.
class QuietMessages final : public ui::Messages {
public:
    QuietMessages() : m_previous(ui::setMessages(this)) {}
    ~QuietMessages() override { ui::setMessages(m_previous); }
    void info(const QString&) override {}
    bool confirm(const QString&) override { return false; }
    void error(const QString&, const QString&) override {}

private:
    ui::Messages* m_previous;
};

// The name an edit goes by: its own, or its box's for the edit inside a box.
QString editName(const QLineEdit& edit)
{
    if (auto* data = qobject_cast<const ui::DataEdit*>(&edit))
        return QString::fromStdString(data->field()) + QLatin1Char(' ') + edit.objectName();
    const QWidget* named = &edit;
    while (named->parentWidget() && (named->objectName().isEmpty() || named->objectName().startsWith("qt_")))
        named = named->parentWidget();
    return named->objectName();
}

class EveryWindowFitTest : public testsupport::OpenOrganisation {
protected:
    // The organisation at the level with a member and a race on file.
    void openWithRows(race::Level level)
    {
        open(level);
        QDir::setCurrent(QString::fromStdString(base()));
        addMember("240012", "Pretoria North Racing Club");
        addRace("Wesselsbron Open", "N");
    }

    // A long row in the table of every grid shown, read into the grid.
    static void fillGrids(QWidget& window)
    {
        for (ui::DataGrid* grid : window.findChildren<ui::DataGrid*>()) {
            if (!grid->isVisible() || !grid->source() || !grid->source()->canWalk())
                continue;
            store::Table& table = grid->source()->table();
            try {
                table.append();
                for (const auto& field : table.definition().fields)
                    ui::setFieldText(table, field.name, rowValue(field));
                table.post();
            } catch (const std::exception&) {
                // A row the table refuses (a key taken): the grid shows what it has.
                table.cancel();
            }
            grid->source()->refresh();
        }
        for (QTableWidget* grid : window.findChildren<QTableWidget*>()) {
            if (!grid->isVisible() || grid->columnCount() == 0)
                continue;
            const int row = grid->rowCount();
            grid->insertRow(row);
            for (int c = 0; c < grid->columnCount(); ++c) {
                const QTableWidgetItem* heading = grid->horizontalHeaderItem(c);
                const QString value = heading ? commonValue(heading->text()) : QString();
                grid->setItem(row, c, new QTableWidgetItem(value));
            }
        }
    }

    // Each edit given its field's common-case longest value; an edit whose field
    // the table does not know keeps its text and is noted.
    void fillEdits(QWidget& window)
    {
        for (QDateTimeEdit* moment : window.findChildren<QDateTimeEdit*>())
            if (moment->isVisible())
                moment->setDateTime(widestMoment);
        for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
            if (!edit->isVisible() || qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
                continue;
            QString value = commonValue(editName(*edit));
            // A short field of unknown kind: as many characters as it takes.
            if (value.isEmpty() && edit->maxLength() <= shortField)
                value = QString(edit->maxLength(), QLatin1Char('8'));
            if (value.isEmpty()) {
                m_unfilled << window.objectName() + QLatin1Char(' ') + editName(*edit);
                continue;
            }
            edit->setText(value.left(edit->maxLength()));
            edit->setCursorPosition(0);
        }
    }

    std::vector<testsupport::TextCut> cutsOf(QWidget& window)
    {
        window.show();
        QApplication::processEvents();
        fillGrids(window);
        fillEdits(window);
        QApplication::processEvents();
        auto cuts = testsupport::cutTexts(window);
        window.hide();
        return cuts;
    }

    QStringList m_unfilled;
};

// The folder under src/ that holds the window's class.
QString folderOf(const char* className)
{
    const QDir src(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../src"));
    for (const QFileInfo& folder : src.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFileInfo::exists(folder.filePath() + QLatin1Char('/') + QLatin1String(className) + QStringLiteral(".h")))
            return folder.fileName();
    return QStringLiteral("?");
}

}

TEST_F(EveryWindowFitTest, NoWindowCutsWhatItShows)
{
    QuietMessages quiet;
    std::map<QString, std::vector<testsupport::TextCut>> byWindow;   // "folder ClassName"
    // A dialog a window opens as it shows is one of the program's windows too.
    ui::setModalHook([&](QDialog& dialog) {
        auto cuts = testsupport::cutTexts(dialog);
        const char* className = dialog.metaObject()->className();
        const QString window = folderOf(className) + QLatin1Char(' ') + QLatin1String(className);
        auto& list = byWindow[window + QStringLiteral(" (modal)")];
        list.insert(list.end(), cuts.begin(), cuts.end());
        dialog.reject();
    });
    // A club and a federation: windows show other controls and columns above a club.
    for (const race::Level level : {race::Level::Club, race::Level::Federation}) {
        openWithRows(level);
        const QString at = level == race::Level::Club
                               ? QString()
                               : QStringLiteral(" (%1)").arg(QLatin1String(race::levelCode(level)));
        ui::WindowRegistry registry(app::persistentWindows());
        ui::setWindows(&registry);
        registry.createAll();
        // Made, the main window has left any organisation: it is opened now, as the main window would.
        open(level);
        // The main window last: its showing leaves the organisation the others show.
        std::vector<const char*> classes;
        for (const auto& made : registry.order())
            classes.push_back(made.className);
        std::rotate(classes.begin(), classes.begin() + 1, classes.end());
        for (const char* className : classes) {
            QWidget* window = registry.byClass(className);
            if (!window)
                continue;
            auto cuts = cutsOf(*window);
            if (!cuts.empty())
                byWindow[folderOf(className) + QLatin1Char(' ') + QLatin1String(className) + at] = std::move(cuts);
        }
        ui::setWindows(nullptr);
    }
    ui::setModalHook({});

    QString listing;
    for (const auto& [window, cuts] : byWindow) {
        if (cuts.empty())
            continue;
        listing += window + QLatin1Char('\n');
        for (const auto& cut : cuts)
            listing += QStringLiteral("  ") + cut.describe() + QLatin1Char('\n');
    }
    if (!m_unfilled.isEmpty())
        std::cout << "edits left as shown (no common value for their field):\n  "
                  << m_unfilled.join(QStringLiteral("\n  ")).toStdString() << '\n';
    EXPECT_TRUE(listing.isEmpty()) << "text cut:\n" << listing.toStdString();
}
