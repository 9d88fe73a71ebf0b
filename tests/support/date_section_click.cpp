#include "date_section_click.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace testsupport {

namespace {

// The first x at which a click puts the cursor at `position` or after it.
int xOfPosition(QLineEdit& edit, int position)
{
    const int y = edit.height() / 2;
    for (int x = 0; x < edit.width(); ++x)
        if (edit.cursorPositionAt(QPoint(x, y)) >= position)
            return x;
    return edit.width() - 1;
}

}

void clickDateSection(QDateEdit& picker, int section)
{
    auto* edit = picker.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    const QString shown = edit->displayText();
    static const QRegularExpression word(QStringLiteral("\\w+"));
    auto words = word.globalMatch(shown);
    for (int i = 0; i < section && words.hasNext(); ++i)
        words.next();
    ASSERT_TRUE(words.hasNext()) << "no section " << section << " in " << shown.toStdString();
    const auto match = words.next();
    // The cursor into the word's middle, or after a word of one figure; the click
    // halfway between the x where that position begins and where the next does.
    const int middle = static_cast<int>(match.capturedStart() + (match.capturedLength() + 1) / 2);
    const int x = (xOfPosition(*edit, middle) + xOfPosition(*edit, middle + 1)) / 2;
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, edit->height() / 2));
    EXPECT_EQ(picker.currentSectionIndex(), section) << "the click missed section " << section;
}

}
