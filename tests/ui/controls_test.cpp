/*
 * Exercises small interface parts one at a time: the wait cursor, clickable and hidden labels,
 * focus colouring, a stack of panels, values shared between windows and the helpers that make
 * controls. Each test builds its own widgets and shares nothing with the others. Focus, enter and
 * leave events are made by hand and sent straight to the widget, so those tests need neither an
 * active window nor a real mouse.
 */
#include "ui/aqua_focus.h"
#include "ui/button_label.h"
#include "ui/controls.h"
#include "ui/flag_label.h"
#include "ui/panel_stack.h"
#include "ui/saved_cursor.h"
#include "ui/shared_values.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(SavedCursor, HourglassUntilTheRunEndsHoweverItEnds)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    try {
        ui::SavedCursor outer;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            ui::SavedCursor inner;
        }
        // Qt keeps override cursors on a stack. The end of the inner object may take off only its
        // own entry, so the outer hourglass must still be there.
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw std::runtime_error("run ends early");
    } catch (const std::runtime_error&) {
    }
    // Unwinding destroyed outer before the handler was entered, so the cursor stack must be empty
    // again here.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(ButtonLabel, PressIsMouseDownAndPressWithReleaseOnItIsClick)
{
    ui::ButtonLabel label("Member/Flyer Register");
    label.resize(200, 20);
    QSignalSpy down(&label, &ui::ButtonLabel::mouseDown);
    QSignalSpy clicked(&label, &ui::ButtonLabel::clicked);

    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(down.count(), 1);
    EXPECT_EQ(clicked.count(), 1);

    QTest::mousePress(&label, Qt::LeftButton);
    // The label is 200 x 20, so a release at (500, 500) is outside it: the press still counts,
    // taking down to 2, while clicked stays at 1.
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(500, 500));   // slid off
    EXPECT_EQ(down.count(), 2);
    EXPECT_EQ(clicked.count(), 1);

    label.setEnabled(false);
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(down.count(), 2);
    EXPECT_EQ(clicked.count(), 1);
}

TEST(ButtonLabel, TurnsTheHoverColourUnderTheMouse)
{
    ui::ButtonLabel label("Distance");
    // The first colour is the one at rest, the second the one under the mouse. The leave event
    // below must bring back the first, not the palette's default.
    label.setHighlight(QColor(128, 0, 0), Qt::red);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&label, &enter);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::red));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(128, 0, 0));
}

namespace {
enum class Answer { Yes, No, Done };
// Each value is paired with the text stored in the label. TypedFlag looks through this table both
// ways, and a text not in it reads as no value.
constexpr ui::FlagText<Answer> answerTexts[] = {{Answer::Yes, "Yes"}, {Answer::No, "No"}, {Answer::Done, "Done"}};
}

TEST(FlagLabel, NeverShownAndReadThroughItsTexts)
{
    QWidget window;
    auto* flag = new ui::FlagLabel("Label7", &window);
    window.show();
    // Showing a window also shows its children that were not hidden explicitly, so the flag has to
    // withstand both that and a direct show().
    flag->show();
    EXPECT_FALSE(flag->isVisible());
    EXPECT_EQ(flag->objectName(), "Label7");

    ui::TypedFlag answer(*flag, answerTexts);
    EXPECT_EQ(answer.get(), std::nullopt);
    answer.set(Answer::Done);
    EXPECT_EQ(flag->value(), "Done");
    EXPECT_EQ(answer.get(), Answer::Done);
    flag->setValue("Maybe");   // a text another window wrote that this one does not know
    EXPECT_EQ(answer.get(), std::nullopt);
}

TEST(AquaFocus, FocusedFieldTurnsAquaAndGetsItsColourBack)
{
    QWidget window;
    auto* edit = new QLineEdit(&window);
    const QColor own = edit->palette().color(QPalette::Base);
    ui::installAquaFocus(&window);
    // Were a field handled twice on one FocusIn, the second pass could take aqua for the field's
    // own colour; the last check would then fail.
    ui::installAquaFocus(&window);   // again, for fields added later: no harm to the others

    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(edit, &in);
    EXPECT_EQ(edit->palette().color(QPalette::Base), ui::aqua());
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(edit, &out);
    EXPECT_EQ(edit->palette().color(QPalette::Base), own);
}

TEST(AquaFocus, ChosenFieldsOnlyWhenTheWindowNamesThem)
{
    QWidget window;
    auto* typed = new QLineEdit(&window);
    auto* filledIn = new QLineEdit(&window);
    const QColor own = filledIn->palette().color(QPalette::Base);
    ui::installAquaFocus({typed});
    // Both fields get the same event, so any difference in colour comes from the list given to
    // installAquaFocus.
    for (QLineEdit* edit : {typed, filledIn}) {
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(edit, &in);
    }
    EXPECT_EQ(typed->palette().color(QPalette::Base), ui::aqua());
    EXPECT_EQ(filledIn->palette().color(QPalette::Base), own);
}

TEST(PanelStack, OnlyTheFrontPanelIsSeenAndSendingItBackShowsTheOneBehind)
{
    ui::PanelStack stack;
    QWidget* panels[4];
    for (int i = 0; i < 4; ++i) {
        panels[i] = new QWidget;
        panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        stack.addPanel(panels[i]);
    }
    stack.show();
    auto seen = [&] {
        QStringList names;
        for (QWidget* p : panels)
            if (p->isVisible())
                names << p->objectName();
        return names;
    };
    EXPECT_EQ(seen(), QStringList{"Panel4"});   // the last added is in front
    stack.bringToFront(panels[1]);
    stack.bringToFront(panels[2]);
    EXPECT_EQ(seen(), QStringList{"Panel3"});
    // From back to front the order is now 1, 4, 2, 3. Sending 3 back gives 3, 1, 4, 2, so Panel2
    // shows; sending 2 back gives 2, 3, 1, 4, so Panel4 shows.
    stack.sendToBack(panels[2]);
    EXPECT_EQ(seen(), QStringList{"Panel2"});
    stack.sendToBack(panels[1]);
    EXPECT_EQ(seen(), QStringList{"Panel4"});
    stack.sendToBack(panels[0]);   // one already behind stays unseen
    EXPECT_EQ(stack.front(), panels[3]);
}

TEST(SharedValues, OrganisationNameLivesInTheBoundLabel)
{
    ui::SharedValues values;
    EXPECT_EQ(values.organisationName(), "YY");
    EXPECT_EQ(values.level(), nullptr);
    {
        QLabel label3;
        values.bindOrganisationName(&label3);
        EXPECT_EQ(label3.text(), "YY");
        values.setOrganisationName("Kestrels");
        EXPECT_EQ(label3.text(), "Kestrels");
        // While a label is bound its text is the name, so a direct write to it is read back. That
        // write is not kept once the label is destroyed: the name falls back to the last one
        // passed to setOrganisationName.
        label3.setText("Written by another window");
        EXPECT_EQ(values.organisationName(), "Written by another window");
    }
    EXPECT_EQ(values.organisationName(), "Kestrels");   // the label is gone; the last name set remains
    values.organisationLevel = "Fedd";
    ASSERT_NE(values.level(), nullptr);
    EXPECT_EQ(values.level()->level, race::Level::Federation);
    EXPECT_STREQ(race::names(values.level()->level).folder, "PavFed");
    EXPECT_EQ(race::levelField(values.level()->level, "Position"), "FedPosition");
}

TEST(Controls, MadeNamedWithTheirOwnArguments)
{
    QWidget window;
    auto* label = ui::named<QLabel>(&window, "Label3", QStringLiteral("Caption"));
    EXPECT_EQ(label->objectName(), "Label3");
    EXPECT_EQ(label->text(), "Caption");
    EXPECT_EQ(label->parent(), &window);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Label3")), label);

    // Declared after window, so it is destroyed first and takes itself off the widget, which would
    // otherwise delete a layout that lives on the stack.
    QVBoxLayout layout(&window);
    // Numbering starts at the last argument: "One" becomes Label4 and "Two" becomes Label5.
    ui::addNumberedLabels(&window, layout, {QStringLiteral("One"), QStringLiteral("Two")}, 4);
    ASSERT_NE(window.findChild<QLabel*>(QStringLiteral("Label5")), nullptr);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Label5"))->text(), "Two");

    QPlainTextEdit* memo = ui::helpMemo(&window, QStringLiteral("How to use"));
    EXPECT_EQ(memo->objectName(), "Memo1");
    EXPECT_TRUE(memo->isReadOnly());

    const QFont before = label->font();
    ui::setTitleFont(*label);
    EXPECT_TRUE(label->font().bold());
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), before.pointSizeF() * 1.5);
}
