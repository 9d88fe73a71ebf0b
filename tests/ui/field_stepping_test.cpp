/*
 * Sends real key clicks to a small window of four line edits and a button, then checks where the
 * focus lands, what the text becomes and how often the button is clicked. The fixture builds the
 * window and one stepping object anew for each test, and a test may replace the order, checks or
 * routes before it types. Enter goes to whichever widget has the focus, so each step in a test
 * depends on where the previous one ended.
 */
#include "ui/field_stepping.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A code, a ring of 3 in capitals as typed, letters in capitals when left, a
// field hidden now and then, and the default button.
class FieldSteppingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        for (QLineEdit** edit : {&code, &ring, &letters, &spare}) {
            *edit = new QLineEdit(&window);
            layout->addWidget(*edit);
        }
        add = new QPushButton(QStringLiteral("Add"), &window);
        add->setAutoDefault(false);
        layout->addWidget(add);
        stepping = new ui::FieldStepping(&window);
        // Differs from the order of creation, where letters comes before spare, so a move along
        // Qt's own tab chain would land on the wrong field.
        stepping->setOrder({code, ring, spare, letters});
        stepping->setDefaultButton(add);
        stepping->moveOnAtLength(ring, 3);
        stepping->setCapitals(ring, ui::FieldStepping::Capitals::WhileTyping);
        stepping->setCapitals(letters, ui::FieldStepping::Capitals::OnLeaving);
        window.show();
        window.activateWindow();
        // Until the window is active QApplication::focusWidget() may be null, and enter() would
        // have no widget to send its key to.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        code->setFocus();
    }

    QWidget* focused() const { return QApplication::focusWidget(); }
    void enter() { QTest::keyClick(focused(), Qt::Key_Return); }

    QWidget window;
    QLineEdit *code, *ring, *letters, *spare;
    QPushButton* add;
    ui::FieldStepping* stepping;
};

}

TEST_F(FieldSteppingTest, EnterMovesOnPassesOverHiddenFieldsAndEndsOnTheDefaultButton)
{
    QSignalSpy pressed(add, &QPushButton::clicked);
    spare->hide();
    enter();
    EXPECT_EQ(focused(), ring);
    enter();
    EXPECT_EQ(focused(), letters);   // the hidden field is passed over
    letters->setText(QStringLiteral("gb"));
    enter();
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(letters->text(), "GB");   // capitals before the button acts

    spare->show();
    code->setFocus();
    enter();
    enter();
    EXPECT_EQ(focused(), spare);

    // Left any other way, the letters are in capitals by the time the field says it was left.
    QString finished;
    // The text is copied while the signal is being sent, so capitals put in any later would leave
    // "ab" in finished.
    QObject::connect(letters, &QLineEdit::editingFinished, [&] { finished = letters->text(); });
    letters->setFocus();
    letters->setText(QStringLiteral("ab"));
    code->setFocus();
    EXPECT_EQ(finished, "AB");
}

TEST_F(FieldSteppingTest, TypingToTheLengthMovesOnButTextPutInByCodeDoesNot)
{
    ring->setFocus();
    ring->setText(QStringLiteral("abcdef"));
    EXPECT_EQ(focused(), ring);
    EXPECT_EQ(ring->text(), "abcdef");   // no capitals for text put in by code

    // Typed keys add to the text, so the six characters must go before the count to 3 can start
    // again.
    ring->clear();
    QTest::keyClicks(ring, QStringLiteral("ab"));
    EXPECT_EQ(ring->text(), "AB");
    EXPECT_EQ(focused(), ring);
    QTest::keyClicks(ring, QStringLiteral("c"));
    EXPECT_EQ(ring->text(), "ABC");
    EXPECT_EQ(focused(), spare);
}

TEST_F(FieldSteppingTest, ARefusingCheckKeepsTheFocusAndAnotherKeyCanStepToo)
{
    bool accept = false;
    int afterSteps = 0;
    // The check reads the local by reference, so changing accept below changes its answer without
    // setting it again.
    stepping->setLeaveCheck(code, [&] { return accept; });
    stepping->setAfterStep(code, [&] { ++afterSteps; });
    stepping->alsoStepOn(code, Qt::Key_Tab);
    stepping->route(code, [this]() -> QWidget* { return letters; });

    enter();
    EXPECT_EQ(focused(), code);
    EXPECT_EQ(afterSteps, 0);

    accept = true;
    // The order alone would lead from code to ring; landing on letters shows that Tab follows the
    // route.
    QTest::keyClick(code, Qt::Key_Tab);
    EXPECT_EQ(focused(), letters);
    EXPECT_EQ(afterSteps, 1);
}

TEST_F(FieldSteppingTest, EnterOnAButtonInTheOrderPressesIt)
{
    QSignalSpy pressed(add, &QPushButton::clicked);
    stepping->setOrder({letters, add});
    letters->setFocus();
    enter();
    EXPECT_EQ(focused(), add);
    // Arriving on the button by Enter gives it the focus only; it takes a second Enter to click
    // it.
    EXPECT_EQ(pressed.count(), 0);
    enter();
    EXPECT_EQ(pressed.count(), 1);
}
