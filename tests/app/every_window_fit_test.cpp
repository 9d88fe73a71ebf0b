// Every window the program makes, at a club and a federation, put on two laptops'
// and two monitors' screens as a user puts it (laptop_screens.h), its edits
// filled and, later, its grids given long rows: on each its frame stays inside the
// screen's room, on the laptops every control can be reached, no text a user
// types or reads is cut, and Tab stops at no control another widget hides. Values are the longest a field holds in the common case
// (the table below), not the longest it could take. And no window grows with its
// data: its least width is the same with a member name of the field's 35
// characters in its grids as at opening.
#include "open_organisation.h"
#include "laptop_screens.h"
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
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <algorithm>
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
// Edits whose names say nothing of what they hold, by window and edit object
// names: what each holds in the common case.
const CommonValue editValues[] = {
    {"VasteOpsitWindow.RaceSecEdit", "Johannes van der Westhuizen"},   // the race secretary
    {"VasteOpsitWindow.VarLimitEdit", "2.00"},                         // seconds per hour
    {"ElectronChooseWindow.Edit1", "-45"},                             // clock variation, seconds
    {"RaceCalc1Window.WeatherEdit", "Clear, light cloud"},
    {"RaceCalc1Window.WindEdit", "North-west 15 km/h"},
    {"RaceCalc1Window.MemberEdit", "148"},
    {"RaceCalc1Window.PigeonEdit", "1250"},
    {"RaceCalc1Window.ShipEdit", "24"},
    {"RaceCalc1Window.VariationEdit", "-45"},
    {"RaceCalc1Window.OldEdit", "-45"},
    {"RaceCalc1Window.VarEdit", "12"},
    {"RaceCalc1Window.StartEdit", "09/16/2026 21:45:30"},
    {"RaceCalc1Window.EndEdit", "09/19/2026 18:30:05"},
    {"RaceCalc1Window.ClockEdit", "09/19/2026"},
    {"RaceCalc1Window.ReleaseDEdit", "09/17/2026"},
    {"RaceCalc1Window.ReleaseTEdit", "06:30:00"},
    {"RaceCalc1Window.NightEdit", "09:15:00"},                         // dark hours
    {"RaceCalc1Window.MemEdit", "148"},
    {"RaceCalc1Window.BirdEdit", "1250"},
    {"RaceCalc1Window.PrizeEdit", "12.5"},                             // % of the pool paid
    {"RaceCalc1Window.Edit2", "Hen Pool"},                             // a nomination's name
    {"RaceCalc1Window.Edit1", "250.00"},                               // and its money value
    {"BBasketWindow.RubberEdit", "12345678"},                          // the race rubber band
    {"BBasketWindow.ValueEdit", "250.00"},
    {"BirdRegisterWindow.Edit1", "2400101"},                           // a ring to find
    {"BirdRegisterWindow.Edit3", "240011"},                            // member code changed from
    {"BirdRegisterWindow.Edit4", "240012"},                            // and to
    {"PreRace.Edit7", "Hen Pool"},
    {"PreRace.Edit8", "250.00"},
    {"FilterResult.Edit2", "2026"},                                    // bird year in full
    {"FilterResult.Edit3", "26"},                                      // and in two digits
    {"FilterResult.Edit1", "A"},                                       // group codes
    {"FilterResult.Edit4", "B"},
    {"FilterResult.Edit5", "C"},
    {"FilterResult.Edit6", "D"},
    {"FilterResult.Edit7", "E"},
    {"FilterResult.Edit8", "F"},
    {"FilterResult.Edit9", "Hen Pool"},                                // a nomination
    {"RaceNomSelectWindow.PlaceEdit", "250"},                          // places to print
    {"RaceNomSelectWindow.DatEdit", "09/19/2026"},
    {"RaceNomSelectWindow.Edit1", "Checked by the race committee"},    // the note under the result
    {"TextWindow.Edit1", "12500"},                                     // rows written
    {"CUDataWindow.Edit1", "9999"},                                    // rows wanted
    {"LetEdit", "BELG"},                                               // ring letters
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

// A member name of the field's 35 characters, put in every name of a grid's row
// to see that no window grows with it.
const QString longestName = QStringLiteral("Christiaan van der Merwe-Oosthuizen");

// A field's long value in a grid's row: by its name, else by its kind. The longest
// row gives a name field the 35-character name, and its other values a last digit
// of their own, so its key is new.
QString rowValue(const store::FieldDef& field, bool longest)
{
    const QString fieldName = QString::fromStdString(field.name);
    QString byName = commonValue(fieldName);
    if (longest && field.type == store::FieldType::String && fieldName.contains(QLatin1String("name"), Qt::CaseInsensitive))
        return longestName.left(field.size);
    if (longest && !byName.isEmpty() && byName.back().isDigit())
        byName.back() = QLatin1Char('7');
    switch (field.type) {
    case store::FieldType::String:
        return (byName.isEmpty() ? QStringLiteral("Wesselsbron Open") : byName).left(field.size);
    case store::FieldType::Integer: {
        bool digits = false;
        byName.toLongLong(&digits);
        return digits ? byName : longest ? QStringLiteral("99997") : QStringLiteral("99999");
    }
    case store::FieldType::Float:
    case store::FieldType::Currency: return longest ? QStringLiteral("1495.5707") : QStringLiteral("1495.5701");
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

// An edit's common value: by its window's and its own name, else by its field's.
QString editValue(const QLineEdit& edit)
{
    const QString named = edit.window()->objectName() + QLatin1Char('.') + edit.objectName();
    for (const auto& v : editValues)
        if (named == QLatin1String(v.key) || edit.objectName() == QLatin1String(v.key))
            return QString::fromUtf8(v.value);
    return commonValue(editName(edit));
}

// The window's least width: what its layout or its own minimum holds it to.
int leastWidth(QWidget& window)
{
    if (window.layout())
        window.layout()->activate();
    return std::max(window.minimumWidth(), window.minimumSizeHint().width());
}

// What was found wrong, by window ("folder ClassName (level)"), each line saying
// at what moment and on which screen.
using Findings = std::map<QString, QStringList>;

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
    static void fillGrids(QWidget& window, bool longest)
    {
        for (ui::DataGrid* grid : window.findChildren<ui::DataGrid*>()) {
            if (!grid->isVisible() || !grid->source() || !grid->source()->canWalk())
                continue;
            store::Table& table = grid->source()->table();
            try {
                table.append();
                for (const auto& field : table.definition().fields)
                    ui::setFieldText(table, field.name, rowValue(field, longest));
                table.post();
            } catch (const std::exception&) {
                // A row the table refuses (a key taken, by another window's grid over
                // the same table): the grid shows what it has.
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
                QString value = heading ? commonValue(heading->text()) : QString();
                if (longest && heading && heading->text().contains(QLatin1String("name"), Qt::CaseInsensitive))
                    value = longestName;
                grid->setItem(row, c, new QTableWidgetItem(value));
            }
        }
        QApplication::processEvents();
    }

    // Each edit given its field's common-case longest value; an edit whose field
    // the table does not know keeps its text and is named.
    static QStringList fillEdits(QWidget& window)
    {
        QStringList unfilled;
        for (QDateTimeEdit* moment : window.findChildren<QDateTimeEdit*>())
            if (moment->isVisible())
                moment->setDateTime(widestMoment);
        for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
            if (!edit->isVisible() || qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
                continue;
            QString value = editValue(*edit);
            // A short field of unknown kind: as many characters as it takes.
            if (value.isEmpty() && edit->maxLength() <= shortField)
                value = QString(edit->maxLength(), QLatin1Char('8'));
            if (value.isEmpty()) {
                unfilled << QStringLiteral("edit %1: no common value for its field").arg(editName(*edit));
                continue;
            }
            edit->setText(value.left(edit->maxLength()));
            edit->setCursorPosition(0);
        }
        QApplication::processEvents();
        return unfilled;
    }

    // The window put on the screen as a user puts it, its edits filled: its frame
    // inside the screen's room, on a laptop every control reached (a window
    // taller than the laptop scrolls), and nothing it shows cut.
    static QStringList look(QWidget& window, testsupport::TestScreen which, const QString& when)
    {
        QScreen& screen = testsupport::screen(which);
        testsupport::placeOn(window, screen);
        const QStringList unfilled = fillEdits(window);
        QStringList found;
        const QString on = when + QStringLiteral(" on ") + screen.name() + QStringLiteral(": ");
        if (const QString outside = testsupport::outsideOf(window, screen); !outside.isEmpty())
            found << QStringLiteral("off the screen: ") + outside;
        if (testsupport::isLaptop(which))
            for (const QString& control : testsupport::unreachableControls(window))
                found << QStringLiteral("out of reach: ") + control;
        for (const auto& cut : testsupport::cutTexts(window))
            found << QStringLiteral("cut: ") + cut.describe();
        for (QString& line : found)
            line.prepend(on);
        return unfilled + found;
    }

    static QStringList lookOnEvery(QWidget& window, const QString& when)
    {
        QStringList found;
        for (const testsupport::TestScreen which : testsupport::testScreens)
            found << look(window, which, when);
        window.hide();
        return found;
    }

    // Tab walked round the window as it opens on the laptop users have most.
    static QStringList tabStopsOutOfSight(QWidget& window)
    {
        testsupport::placeOn(window, testsupport::screen(testsupport::TestScreen::Laptop1366));
        QStringList found;
        for (const QString& stop : testsupport::coveredTabStops(window))
            found << QStringLiteral("Tab stops out of sight: ") + stop;
        window.hide();
        return found;
    }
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

QString listing(const Findings& findings)
{
    QString text;
    for (auto [window, found] : findings) {
        // An edit left unfilled is named once, not at every look.
        found.removeDuplicates();
        if (found.isEmpty())
            continue;
        text += window + QLatin1Char('\n');
        for (const auto& line : found)
            text += QStringLiteral("  ") + line + QLatin1Char('\n');
    }
    return text;
}

}

TEST_F(EveryWindowFitTest, EveryWindowFitsEveryScreenAndNoneGrowsWithItsData)
{
    QuietMessages quiet;
    Findings findings;
    QString level;   // of the windows being looked at: "" at a club
    // A dialog a window opens as it shows is one of the program's windows too.
    ui::setModalHook([&](QDialog& dialog) {
        const char* className = dialog.metaObject()->className();
        auto& found = findings[folderOf(className) + QLatin1Char(' ') + QLatin1String(className) + level
                               + QStringLiteral(" (modal)")];
        for (const auto& cut : testsupport::cutTexts(dialog))
            found << QStringLiteral("cut: ") + cut.describe();
        dialog.reject();
    });
    // A club and a federation: windows show other controls and columns above a club.
    for (const race::Level at : {race::Level::Club, race::Level::Federation}) {
        level = at == race::Level::Club ? QString() : QStringLiteral(" (%1)").arg(QLatin1String(race::levelCode(at)));
        openWithRows(at);
        ui::WindowRegistry registry(app::persistentWindows());
        ui::setWindows(&registry);
        registry.createAll();
        // Made, the main window has left any organisation: it is opened now, as the main window would.
        open(at);
        // The main window last: its showing leaves the organisation the others show.
        std::vector<const char*> classes;
        for (const auto& made : registry.order())
            if (registry.byClass(made.className))
                classes.push_back(made.className);
        std::rotate(classes.begin(), classes.begin() + 1, classes.end());
        const auto windowName = [&](const char* className) {
            return folderOf(className) + QLatin1Char(' ') + QLatin1String(className) + level;
        };
        // Every window at opening before any is given rows, so each opens on what is on file.
        std::map<const char*, int> leastAtOpening;
        for (const char* className : classes) {
            QWidget& window = *registry.byClass(className);
            findings[windowName(className)] << lookOnEvery(window, QStringLiteral("at opening"));
            leastAtOpening[className] = leastWidth(window);
            findings[windowName(className)] << tabStopsOutOfSight(window);
        }
        for (const char* className : classes) {
            QWidget& window = *registry.byClass(className);
            window.show();
            fillGrids(window, false);
            findings[windowName(className)] << lookOnEvery(window, QStringLiteral("with long rows"));
        }
        for (const char* className : classes) {
            QWidget& window = *registry.byClass(className);
            window.show();
            fillGrids(window, true);
            const int least = leastWidth(window);
            window.hide();
            if (least != leastAtOpening[className])
                findings[windowName(className)]
                    << QStringLiteral("grows: least width %1 px at opening, %2 px with a 35-character member name")
                           .arg(leastAtOpening[className])
                           .arg(least);
        }
        ui::setWindows(nullptr);
    }
    ui::setModalHook({});
    const QString found = listing(findings);
    EXPECT_TRUE(found.isEmpty()) << found.toStdString();
}
