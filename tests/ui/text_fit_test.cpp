#include "text_fit.h"

#include "ui/column_widths.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The narrowest width at which the edit shows its text from the first character
// with the cursor at the end: Qt scrolls a text that does not fit its line.
int narrowestUnscrolled(QWidget& control)
{
    auto* edit = qobject_cast<QLineEdit*>(&control);
    if (!edit)
        edit = control.findChild<QLineEdit*>();
    for (int width = 10; width < 600; ++width) {
        control.resize(width, control.height());
        // An edit with no line to speak of shows nothing either way.
        if (edit->width() < 10)
            continue;
        edit->setCursorPosition(0);
        const QImage home = edit->grab().toImage();
        edit->end(false);
        if (edit->grab().toImage() == home)
            return width;
    }
    return -1;
}

// The pixels of an image that are not its background (its top right corner's colour).
int ink(const QImage& image)
{
    const QRgb background = image.pixel(image.width() - 1, 0);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != background;
    return count;
}

// The narrowest width at which the control paints all it paints when wide: a
// caption drawn in a narrower room is clipped. For controls that draw no frame
// around their text.
int narrowestUnclipped(QWidget& control)
{
    control.resize(600, control.height());
    const int whole = ink(control.grab().toImage());
    for (int width = 10; width < 600; ++width) {
        control.resize(width, control.height());
        if (ink(control.grab().toImage()) == whole)
            return width;
    }
    return -1;
}

// The narrowest width at which the view needs no sideways scrolling.
int narrowestUnscrolledView(QWidget& control)
{
    auto& view = static_cast<QAbstractScrollArea&>(control);
    for (int width = 10; width < 600; ++width) {
        view.resize(width, view.height());
        view.updateGeometry();
        // The view lays its items out when it next handles events.
        QCoreApplication::processEvents();
        // A view with no room to speak of has nothing to scroll either.
        if (view.viewport()->width() >= 20 && view.horizontalScrollBar()->maximum() == 0)
            return width;
    }
    return -1;
}

void setWidth(QWidget& w, int width) { w.resize(width, w.height()); }
void setHeight(QWidget& w, int height) { w.resize(w.width(), height); }
void setFirstColumn(QWidget& w, int width) { static_cast<QTableView&>(w).setColumnWidth(0, width); }

QTableWidget* grid(QWidget* parent, const QString& heading, const QString& cell)
{
    auto* table = new QTableWidget(1, 1, parent);
    table->setHorizontalHeaderLabels({heading});
    table->setItem(0, 0, new QTableWidgetItem(cell));
    table->selectRow(0);
    table->resize(400, 150);
    table->resizeColumnToContents(0);
    return table;
}

struct Case {
    const char* what;
    std::function<QWidget*(QWidget*)> make;
    std::function<int(QWidget&)> fitting;   // by Qt's own measure
    std::function<void(QWidget&, int)> setRoom = setWidth;
    bool tall = false;
};

}

TEST(TextFit, CutByOnePixelIsFoundAndTheFittingSizeIsNot)
{
    const Case cases[] = {
        {"ring number in a line edit", [](QWidget* p) { return new QLineEdit(QStringLiteral("2400101"), p); },
         narrowestUnscrolled},
        {"long date in a date box",
         [](QWidget* p) {
             auto* date = new QDateEdit(QDate(2026, 9, 16), p);
             date->setDisplayFormat(QStringLiteral("dddd, MMMM d, yyyy"));
             return date;
         },
         narrowestUnscrolled},
        {"one-line label", [](QWidget* p) { return new QLabel(QStringLiteral("Pretoria North Racing Club"), p); },
         [](QWidget& w) { return w.sizeHint().width(); }},
        {"two-line caption by height",
         [](QWidget* p) {
             auto* label = new QLabel(QStringLiteral("An additional group of races seperate\nfrom Normal Program Races"), p);
             label->setWordWrap(true);
             label->resize(label->sizeHint().width(), 10);
             return label;
         },
         [](QWidget& w) { return w.heightForWidth(w.width()); }, setHeight, true},
        {"check box caption", [](QWidget* p) { return new QCheckBox(QStringLiteral("Print &all members"), p); },
         narrowestUnclipped},
        {"radio button caption", [](QWidget* p) { return new QRadioButton(QStringLiteral("Federation races"), p); },
         narrowestUnclipped},
        {"push button caption",
         [](QWidget* p) {
             auto* button = new QPushButton(QStringLiteral("Calculate all the races of the season"), p);
             button->setFlat(true);
             return button;
         },
         narrowestUnclipped},
        {"list item against the viewport",
         [](QWidget* p) {
             auto* list = new QListWidget(p);
             list->addItem(QStringLiteral("1 Wesselsbron Open"));
             list->resize(100, 120);
             return list;
         },
         narrowestUnscrolledView},
        {"grid heading against its column", [](QWidget* p) { return grid(p, QStringLiteral("MemberName"), "J"); },
         [](QWidget& w) { return static_cast<QTableView&>(w).columnWidth(0); }, setFirstColumn},
        {"grid cell against its column",
         [](QWidget* p) { return grid(p, QStringLiteral("Name"), QStringLiteral("Pretoria North Racing Club")); },
         [](QWidget& w) { return static_cast<QTableView&>(w).columnWidth(0); }, setFirstColumn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.setObjectName(QStringLiteral("Box"));
        window.resize(700, 400);
        QWidget* probe = c.make(&window);
        probe->setObjectName(QStringLiteral("Probe"));
        window.show();
        const int fitting = c.fitting(*probe);
        ASSERT_GT(fitting, 0);

        c.setRoom(*probe, fitting);
        EXPECT_EQ(testsupport::cutTexts(window), std::vector<testsupport::TextCut>{});

        c.setRoom(*probe, fitting - 1);
        const auto cuts = testsupport::cutTexts(window);
        ASSERT_EQ(cuts.size(), 1u) << ::testing::PrintToString(cuts);
        EXPECT_EQ(cuts[0].window, "Box");
        EXPECT_TRUE(cuts[0].control.startsWith("Probe")) << cuts[0].control.toStdString();
        EXPECT_EQ(cuts[0].needs - cuts[0].has, 1) << cuts[0].describe().toStdString();
        EXPECT_EQ(cuts[0].tall, c.tall);
    }
}

TEST(TextFit, ControlPushedOutOfItsWindowLosesThePartNotShown)
{
    QWidget window;
    window.setObjectName(QStringLiteral("Box"));
    window.resize(300, 100);
    auto* label = new QLabel(QStringLiteral("MemberName"), &window);
    label->setObjectName(QStringLiteral("Label1"));
    label->resize(label->sizeHint());
    window.show();
    EXPECT_EQ(testsupport::cutTexts(window), std::vector<testsupport::TextCut>{});

    label->move(window.width() - label->width() + 5, 0);
    const auto cuts = testsupport::cutTexts(window);
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_EQ(cuts[0].control, "Label1");
    EXPECT_EQ(cuts[0].needs - cuts[0].has, 5);
}

// A scroll area's content is reached by its scroll: a caption past the area's view
// is not cut, one past the content's own edge is.
TEST(TextFit, ControlInAScrollAreaLosesOnlyWhatLiesOutsideItsContent)
{
    QWidget window;
    window.setObjectName(QStringLiteral("Box"));
    window.resize(200, 100);
    auto* area = new QScrollArea(&window);
    area->resize(200, 100);
    auto* content = new QWidget;
    content->resize(600, 300);
    auto* label = new QLabel(QStringLiteral("MemberName"), content);
    label->setObjectName(QStringLiteral("Label1"));
    label->resize(label->sizeHint());
    area->setWidget(content);
    window.show();

    label->move(400, 250);
    EXPECT_EQ(testsupport::cutTexts(window), std::vector<testsupport::TextCut>{});

    label->move(content->width() - label->width() + 5, 0);
    const auto cuts = testsupport::cutTexts(window);
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_EQ(cuts[0].control, "Label1");
    EXPECT_EQ(cuts[0].needs - cuts[0].has, 5);
}

// Grids scroll sideways: a column the viewport leaves out is not cut, a column
// narrower than its text is, unless it is at the cap and the tooltip reads whole.
TEST(TextFit, GridColumnsAreHeldAgainstTheirWholeWidth)
{
    const QString member = QStringLiteral("Christiaan van der Merwe-Oosthuizen");
    struct Case {
        const char* what;
        int widthOverCap;     // the second column's width against the cap, px
        QString tooltip;
        bool cut;
    };
    const Case cases[] = {
        {"elided at the cap, whole in its tooltip", 0, member, false},
        {"elided past the cap, whole in its tooltip", 20, member, false},
        {"elided at the cap, no tooltip", 0, {}, true},
        {"elided at the cap, tooltip not the whole value", 0, member.left(20), true},
        {"elided below the cap, whole in its tooltip", -1, member, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.setObjectName(QStringLiteral("Box"));
        window.resize(300, 200);
        auto* table = new QTableWidget(1, 3, &window);
        table->setObjectName(QStringLiteral("Probe"));
        table->setHorizontalHeaderLabels({QStringLiteral("RingNo"), QStringLiteral("MemberName"), QStringLiteral("Velocity")});
        table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("2400101")));
        auto* name = new QTableWidgetItem(member);
        name->setToolTip(c.tooltip);
        table->setItem(0, 1, name);
        table->setItem(0, 2, new QTableWidgetItem(QStringLiteral("1495.5701")));
        table->resize(200, 150);
        for (int column : {0, 2})
            table->resizeColumnToContents(column);
        table->setColumnWidth(1, ui::cappedColumnWidth(*table) + c.widthOverCap);
        window.show();
        // The third column lies wholly past the viewport: the grid's scroll reaches it.
        ASSERT_GT(table->columnViewportPosition(2), table->viewport()->width());
        ASSERT_GT(ui::columnWidthFor(*table, member), table->columnWidth(1));

        const auto cuts = testsupport::cutTexts(window);
        if (!c.cut) {
            EXPECT_EQ(cuts, std::vector<testsupport::TextCut>{});
            continue;
        }
        ASSERT_EQ(cuts.size(), 1u) << ::testing::PrintToString(cuts);
        EXPECT_EQ(cuts[0].text, member);
    }
}
