// Texts keep to their rooms: a caption stops where its value starts, a figure
// shrinks or turns to "#" marks rather than losing a digit, a heading runs on
// over blank columns, and a centred title keeps clear of what prints beside it.
#include "painted_overlaps.h"
#include "report_fixture.h"

#include "report/text_fitting.h"
#include "report/text_metrics.h"

namespace {

using namespace reporttest;
using report::Align;
using report::BandKind;

// One label of a line. In the cases below a width of 0 goes with captions that are given no width
// of their own, and a positive width fixes a column.
struct Placed {
    const char* name;
    const char* text;
    int left, width;
    Align align = Align::Left;
    bool spansBand = false;
};

// One title band of labels on one line, rendered on an A4 page without margins.
report::RenderedReport renderLine(const std::vector<Placed>& line)
{
    report::Report r;
    r.setPageSize(QPageSize(QPageSize::A4));
    // Without margins a label's left offset counts from the page edge, and the middle of the band
    // is the middle of the page, which the centred title test relies on.
    r.setMarginsMm({});
    report::Band& band = r.band(BandKind::Title);
    for (const Placed& p : line) {
        report::Element& e = band.addLabel(p.name, QString::fromUtf8(p.text), p.left, 0, p.width);
        // Alignment is not an argument of addLabel, so it is set through the returned element,
        // before render lays the line out.
        e.align = p.align;
        e.alignToBand = p.spansBand;
    }
    return r.render(printMoment());
}

// Whole is the full text at full size, Cut a shorter beginning of it, Shrunk the full text in a
// font under 10 points, and Marks nothing but '#'.
enum class Shown { Whole, Cut, Shrunk, Marks };

TEST(TextRooms, EveryTextKeepsToItsRoom)
{
    // Ties an outcome to a label by name. A label without an entry, such as "Blank", still takes
    // part in the layout and in the overlap check but has no outcome of its own.
    struct Expect {
        const char* name;
        Shown shown;
    };
    struct Case {
        const char* what;
        std::vector<Placed> line;
        std::vector<Expect> expect;
    };
    // The lines pair neighbours that compete for room. In the first, the caption starts at 0 and
    // its value at 40, so "Release Time:" has to end before 40 while "08:00:00" stays whole. Words
    // are expected to be cut; figures are expected to shrink or turn to marks, since a figure
    // short of a digit would read as another number.
    const Case cases[] = {
        {"a caption stops where its value starts",
         {{"Caption", "Release Time:", 0, 0}, {"Value", "08:00:00", 40, 0}},
         {{"Caption", Shown::Cut}, {"Value", Shown::Whole}}},
        {"a caption of fixed width is cut at its width",
         {{"Caption", "Members/Flyers:", 0, 50, Align::Right}, {"Value", "10", 52, 0}},
         {{"Caption", Shown::Cut}, {"Value", Shown::Whole}}},
        {"a caption runs into a right-aligned value's column",
         {{"Caption", "Member/Flyer NameClub Name", 0, 0}, {"Value", "12", 40, 30, Align::Right}},
         {{"Caption", Shown::Cut}, {"Value", Shown::Whole}}},
        {"a figure too wide shrinks and keeps every digit",
         {{"Velocity", "9999.9999", 0, 52, Align::Right}, {"Next", "Sp A", 52, 0}},
         {{"Velocity", Shown::Shrunk}, {"Next", Shown::Whole}}},
        {"a figure that cannot fit prints marks",
         {{"Position", "123456789", 0, 20, Align::Right}, {"Next", "Name", 20, 0}},
         {{"Position", Shown::Marks}, {"Next", Shown::Whole}}},
        {"a heading runs on over blank columns to the next text",
         {{"Heading", "LOFTS THAT DID NOT MAKE THE BOARD", 0, 60}, {"Blank", "", 70, 40},
          {"Far", "Nom", 400, 0}},
         {{"Heading", Shown::Whole}, {"Far", Shown::Whole}}},
        {"a centred title keeps clear of both sides",
         {{"Printed", "03/07/2026 14:05:09", 0, 0},
          {"Organisation", "Northern Cape Racing Pigeon Federation of Clubs and Homing Societies United", 0, 0,
           Align::Center, true},
          {"ClockStart", "Clock Start:", 600, 0}},
         {{"Printed", Shown::Whole}, {"Organisation", Shown::Cut}, {"ClockStart", Shown::Whole}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const report::RenderedReport r = renderLine(c.line);
        testsupport::expectNoTextOverAnother(r);
        for (const Expect& e : c.expect) {
            SCOPED_TRACE(e.name);
            const report::RenderedText* t = r.find(e.name);
            // A missing label ends the whole test, later cases included, because the checks below
            // read through the pointer.
            ASSERT_NE(t, nullptr);
            QString laid;
            // Expect holds only a name, so the text as laid is looked up in the case. Making one
            // side a std::string compares the characters and not the two pointers.
            for (const Placed& p : c.line)
                if (e.name == std::string(p.name))
                    laid = QString::fromUtf8(p.text);
            // Checks both directions at once: a shrunk text must be under 10 points, and a whole,
            // cut or marked one must not be. Cutting and marking therefore happen at full size.
            EXPECT_EQ(t->font.points < 10.0, e.shown == Shown::Shrunk);
            switch (e.shown) {
            case Shown::Whole:
            case Shown::Shrunk:
                EXPECT_EQ(t->text, laid);
                break;
            case Shown::Cut: {
                // As much as fits clear of the edge: one more character would not.
                ASSERT_FALSE(t->text.isEmpty());
                // The text must be strictly shorter than laid, so that there is a next character
                // for the width check below to add.
                ASSERT_LT(t->text.size(), laid.size());
                EXPECT_TRUE(laid.startsWith(t->text));
                // Measures the shown text plus its next character. If "Release" were shown,
                // "Release " with its space would have to be wider than the room less the gap kept
                // after a cut; otherwise the text was cut too early.
                EXPECT_GT(report::textWidth(t->font, laid.left(t->text.size() + 1)),
                          t->rect.width() - report::kGapAfterCut);
                break;
            }
            case Shown::Marks:
                ASSERT_FALSE(t->text.isEmpty());
                // The number of marks is left open; what counts is that no digit remains among
                // them.
                EXPECT_EQ(t->text, QString(t->text.size(), u'#'));
                break;
            }
            // An empty painted area has nothing to compare, and Qt's contains answers false for a
            // null rectangle, which would fail the check for no reason.
            if (!t->painted.isEmpty()) {
                EXPECT_TRUE(t->rect.contains(t->painted)) << "painted outside its room";
            }
        }
    }
}

// Only the left side has a neighbour here. A title that gave way on that side alone would end up
// right of the middle, so this shows that the room is taken from both sides.
TEST(TextRooms, CentredTitleIsCutEvenlyAboutTheMiddle)
{
    const report::RenderedReport r = renderLine(
        {{"Left", "03/07/2026 14:05:09", 0, 0},
         {"Title", "Northern Cape Racing Pigeon Federation of Clubs and Homing Societies United", 0, 0,
          Align::Center, true}});
    const report::RenderedText* title = r.find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_LT(title->text.size(), 76);
    const int middle2 = r.pageSize.width();   // twice the middle of a page without margins
    // Twice the left edge plus the width is twice the title's middle, which avoids halving an odd
    // width. On a page 595 wide, a title at 200 with width 195 gives 595, exactly central; a
    // difference of 1 is half a unit.
    EXPECT_LE(std::abs(2 * title->rect.left() + title->rect.width() - middle2), 1);
}

// Decides which texts may be shrunk or marked instead of cut. A leading space, a sign, and date or
// time separators still make a figure, and so do two numbers with a space between; one letter, a
// lone "-" or an empty text does not.
TEST(TextRooms, FiguresAndWords)
{
    for (const char* figure : {"1234.5000", "08:30:00", "06/01/2026", " -3", "2020 12345"})
        EXPECT_TRUE(report::isFigure(QString::fromUtf8(figure))) << figure;
    for (const char* words : {"", "Pos", "2020 ZA 12345", "Sp A", "-", "LOFTS"})
        EXPECT_FALSE(report::isFigure(QString::fromUtf8(words))) << words;
}

TEST(TextRooms, WhiteTextIsNotPlacedAndLeavesItsRoomFree)
{
    // The same two labels with both visible: the name has to be cut before 60. This proves that
    // the full name seen later comes from the white text giving up its room.
    const report::RenderedReport before =
        renderLine({{"Name", "A Very Long Club Name Indeed", 0, 0}, {"Hidden", "Clock Start:", 60, 0}});
    EXPECT_LT(before.find("Name")->text.size(), 28);

    // Built by hand because Placed carries no colour.
    report::Report r;
    r.setMarginsMm({});
    report::Band& band = r.band(BandKind::Title);
    band.addLabel("Name", QStringLiteral("A Very Long Club Name Indeed"), 0, 0);
    band.addLabel("Hidden", QStringLiteral("Clock Start:"), 60, 0).colour = Qt::white;
    const report::RenderedReport after = r.render(printMoment());
    EXPECT_EQ(after.find("Hidden"), nullptr);
    EXPECT_EQ(after.find("Name")->text, QStringLiteral("A Very Long Club Name Indeed"));
}

// Layouts are placed for Arial's widths; the install brings Liberation Sans for them.
TEST(TextRooms, ArialResolvesToAFontWithArialsWidths)
{
    EXPECT_TRUE(report::arialHasItsMetrics()) << "install fonts-liberation2";
}

}
