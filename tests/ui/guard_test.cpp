/*
 * Checks that an action run under a guard turns what it throws into a message instead of letting
 * it out. Guarded handlers are connected to signals and driven by clicks or an emit, while
 * runGuarded is called directly for its result. A ScriptedMessages made first in each case gathers
 * the texts compared at its end.
 */
#include "scripted_messages.h"
#include "store/errors.h"
#include "ui/button_label.h"
#include "ui/guard.h"

#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

TEST(Guard, EngineErrorEndsTheActionWithItsMessageAndTheProgramRunsOn)
{
    testsupport::ScriptedMessages messages;
    ui::ButtonLabel label("Go");
    int after = 0;
    QObject::connect(&label, &ui::ButtonLabel::clicked, &label, ui::guard([] {
        throw store::EngineError("Table does not exist.\nTable: MembersList1");
    }));
    // Connected second, so it runs after the throwing handler: reaching 2 takes both clicks
    // getting past the exception.
    QObject::connect(&label, &ui::ButtonLabel::clicked, &label, ui::guard([&] { ++after; }));
    QTest::mouseClick(&label, Qt::LeftButton);
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Table does not exist.\nTable: MembersList1",
                                                          "Table does not exist.\nTable: MembersList1"}));
    EXPECT_EQ(after, 2);
}

TEST(Guard, PassesTheSignalsArgumentsToAHandlerThatTakesThem)
{
    testsupport::ScriptedMessages messages;
    QComboBox box;
    box.addItems({"a", "b"});
    int picked = -1;
    bool plain = false;
    QObject::connect(&box, &QComboBox::activated, &box, ui::guard([&](int index) { picked = index; }));
    QObject::connect(&box, &QComboBox::activated, &box, ui::guard([&] { plain = true; }));
    emit box.activated(1);
    EXPECT_EQ(picked, 1);
    EXPECT_TRUE(plain);
    EXPECT_TRUE(messages.none());
}

TEST(Guard, AnyOtherFailureIsStoppedToo)
{
    testsupport::ScriptedMessages messages;
    EXPECT_FALSE(ui::runGuarded([] { throw std::runtime_error("bad thing"); }));
    // An int has no what() to show, hence the fixed text.
    EXPECT_FALSE(ui::runGuarded([] { throw 7; }));
    EXPECT_TRUE(ui::runGuarded([] {}));
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"bad thing", "Unknown error"}));
}
