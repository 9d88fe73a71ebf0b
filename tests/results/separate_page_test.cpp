// The separate pages on the user's path: modes "Apart" picked in the print
// options, "Print Normal Race Result", and the page previewed after the race
// result with its sections in order and its row variants.
#include "results_fixture.h"

#include "previewed.h"
#include "report/rendered.h"
#include "file_bytes.h"
#include "results/TRaceNomSelectWindow.h"
#include "results/TTextWindow.h"
#include "store/table.h"
#include "temp_folder.h"
#include "ui/file_lists.h"
#include "window_test.h"
#include "written_rows.h"

#include <QCheckBox>

using testsupport::click;
using testsupport::type;

// Drives the print options window and reads back what reached the preview or the exported text
// file. A test opens an organisation, adds a settled race with its pool and nomination rows, and
// uses enter() to write the birds' entries into the race file. Only then does print() pick the
// race, tick the boxes and start the run, so the entries must be in place before it. The previewed
// reports are kept outside the fixture and are cleared before a test starts, which lets a test
// count its own.
class SeparatePages : public ResultsTest {
protected:
    void SetUp() override { testsupport::previewed().clear(); }

    // The bird of member `memNo` (ring `ring`) enters these.
    void enter(const std::string& memNo, const std::string& ring, const std::string& field, const std::string& entries)
    {
        store::Table race(folder(), "Race");
        race.open();
        // The key is member, letters, year and ring together. A failed assertion here leaves
        // enter() before anything is edited, but the test itself goes on, so a mistyped ring shows
        // up first as this failure and then as missing rows on the page.
        ASSERT_TRUE(race.findKey({memNo, std::string("ZA"), std::string("2026"), ring}));
        race.edit();
        race.setString(field, entries);
        race.post();
    }
    // The labels name the check boxes to click. A click toggles, so a box that is already ticked
    // would be cleared by it.
    void print(const std::vector<const char*>& labels)
    {
        pick("Race");
        type(options(), "PlaceEdit", "5");
        for (const char* label : labels)
            click(options(), label);
        click(options(), "BitBtn1");
    }
};

// The progressive pool has 80 to give and pays 50 a place: member 1 gets 50.00, member 2 the
// remaining 30.00, and a balance of 0 is written back to the pool's row. The normal pool and
// nomination AA have one entrant each, who takes the whole 20.00 or 10.00. BB is a division
// nomination, so at a club its entrant is listed without an amount.
TEST_F(SeparatePages, AllThreeApartAtAClubMakeOnePageProgressiveFirst)
{
    openAt(race::Level::Club, true);
    addSettledRace("Race", {{"1", "A", 1500, "Kestrels"}, {"2", "B", 1400, "Kestrels", 0, 0, 0}}, 2, 2);
    addRow("ClubProgPools1", {{"RaceName", "Race"}, {"PoolAmount", 10.0}, {"Payout", 50.0}, {"PrizeMoney", 80.0}});
    addRow("ClubNormalPools1", {{"RaceName", "Race"}, {"Name", "x"}, {"Total", 20.0}, {"P1st", 100}});
    addRow("Nominations", {{"RaceName", "Race"}, {"NomName", "AA"}, {"NomsType", "Normal Nomination"},
                           {"NomsLevel", "Club"}, {"Total", 10.0}, {"P1st", 100}});
    addRow("Nominations", {{"RaceName", "Race"}, {"NomName", "BB"}, {"NomsType", "Normal Nomination"},
                           {"NomsLevel", "Division/Group"}, {"Total", 10.0}, {"P1st", 100}});
    // Several entries run together in one field: the progressive pool of 10, the normal pool x and
    // the nomination AA, each ending in "#1".
    enter("1", "A", "ClubNom", "PP10#1NPx#1AA#1");
    enter("2", "B", "ClubNom", "PP10#1");
    enter("2", "B", "DivNom", "BB#1");

    // The boxes are ticked in another order than the page prints its sections, which go
    // progressive, normal, nominations.
    print({"NomSep", "NorSep", "Progsep"});
    ASSERT_EQ(testsupport::previewed().reports().size(), 2u);   // the race result, then the one page
    const report::RenderedReport& page = testsupport::previewed().last();
    // Row 0 is the section heading and row 1 member 1, so index 2 is member 2 in the progressive
    // section.
    EXPECT_EQ(page.title, "Race");
    EXPECT_EQ(page.texts("MemberT"),
              (QStringList{"PROGRESSIVE POOLS PAYOUT", "50.00 Member 1", "30.00 Member 2", "NORMAL POOLS x",
                           "20.00 Member 1", "NOMINATION RESULT: AA", "10.00 Member 1", "NOMINATION RESULT: BB",
                           "Member 2"}));
    // Member 2 flew no distance: the page keeps its decimals.
    EXPECT_EQ(page.texts("DisT").at(2), "0.000");
    EXPECT_EQ(page.texts("QRLabel7"), QStringList{"Kestrels"});
    EXPECT_EQ(page.saveFormats, report::SaveFormat::Pdf);
    EXPECT_EQ(column("ClubProgPools1", "PayoutBal"), std::vector<std::string>{"0"});
    // The race result printed before it carries none of these sections.
    const QStringList result = testsupport::previewed().reports().at(0).texts("NameText");
    EXPECT_FALSE(result.contains("NOMINATION RESULT: AA"));
}

// The nomination belongs to the combine and its entry stands in CombNom, not ClubNom. At this
// level the amount is printed as it is for a club's own nomination.
TEST_F(SeparatePages, AboveAClubThePageListsItsOwnLevelWithTheClubs)
{
    openAt(race::Level::Combine, true);
    addSettledRace("Race", {{"1", "A", 1500, "Kestrels of the Highveld"}}, 1, 1);
    addRow("Nominations", {{"RaceName", "Race"}, {"NomName", "CC"}, {"NomsType", "Normal Nomination"},
                           {"NomsLevel", "Fed/Union Combine"}, {"Total", 10.0}, {"P1st", 100}});
    enter("1", "A", "CombNom", "CC#1");
    print({"NomSep"});
    const report::RenderedReport& page = testsupport::previewed().last();
    EXPECT_EQ(page.texts("MemberT"), (QStringList{"NOMINATION RESULT: CC", "10.00 Member 1"}));
    // The club name is cut to 12 characters, the last of them the blank after "of". Index 0 is the
    // heading's row.
    EXPECT_EQ(page.texts("ClubT").at(1), "Kestrels of ");
    EXPECT_EQ(page.texts("QRLabel8"), QStringList{"Release Weather:"});
}

// Member 3's row has the highest velocity but no ring, release or entry. If the title simply took
// the first row by velocity, both labels would miss the release; it has to come from bird A, which
// won the nomination.
TEST_F(SeparatePages, TheTitleTakesTheReleaseOfTheFastestBirdThatTookAPlace)
{
    openAt(race::Level::Club, true);
    addSettledRace("Race", {{"1", "A", 1500, "Kestrels"}, {"2", "B", 1400, "Kestrels"}}, 2, 2);
    for (const auto& [memNo, ring] : {std::pair{"1", "A"}, std::pair{"2", "B"}}) {
        enter(memNo, ring, "ReleaseDate", "04/11/2026");
        enter(memNo, ring, "ReleaseTime", "07:30:00");
    }
    // Fastest by its velocity, with no release time of its own.
    addRow("Race", {{"MemNo", "3"}, {"Letters", "NoRing"}, {"Year", "No"}, {"RingNo", "NoRing"},
                    {"MemberName", "Member 3"}, {"ClubName", "Kestrels"}, {"Velocity", 1000000.0}});
    addRow("Nominations", {{"RaceName", "Race"}, {"NomName", "AA"}, {"NomsType", "Normal Nomination"},
                           {"NomsLevel", "Club"}, {"Total", 10.0}, {"P1st", 100}});
    enter("1", "A", "ClubNom", "AA#1");

    print({"NomSep"});
    const report::RenderedReport& page = testsupport::previewed().last();
    EXPECT_EQ(page.texts("QRLabel5"), QStringList{"04/11/2026"});
    EXPECT_EQ(page.texts("QRLabel13"), QStringList{"07:30:00"});
}

// Ticking Text before the print makes the export window open after it, and that window then writes
// both reports to one file.
TEST_F(SeparatePages, TheTextFileOfAnApartPrintHoldsTheResultThenThePage)
{
    openAt(race::Level::Club, true);
    addSettledRace("Race", {{"1", "A", 1500, "Kestrels"}, {"2", "B", 1400, "Kestrels"}}, 2, 2);
    addRow("Nominations", {{"RaceName", "Race"}, {"NomName", "AA"}, {"NomsType", "Normal Nomination"},
                           {"NomsLevel", "Club"}, {"Total", 10.0}, {"P1st", 100}});
    enter("1", "A", "ClubNom", "AA#1");
    options().findChild<QCheckBox*>(QStringLiteral("CheckBox3"))->setChecked(true);   // Text
    print({"NomSep"});

    auto& exporter = *m_registry->get<TTextWindow>();
    ASSERT_TRUE(exporter.isVisible());
    testsupport::TempFolder out;
    exporter.DirectoryListBox1->setFolder(QString::fromStdString(out.str()));
    click(exporter, "BitBtn1");
    // The result's rows, release and all, then the page's.
    const std::string indent(20, ' ');
    // No release is entered for this race, so the header shows 12/30/1899, the date that a zero
    // date value stands for. The nomination heading is cut to 20 characters in the fancier's
    // column and loses the second A of "AA". Line ends are CR LF, and the comparison is byte for
    // byte, trailing blanks included.
    EXPECT_EQ(testsupport::readBytes(out / "Race.txt"),
              resultstest::crlf(
                  {indent + "Kestrels", "", indent + "Race", "",
                   "Release Date Time: 12/30/1899              Members/Flyers: 2    Birds: 2", "",
                   "Pos    Fancier                   Bird Detail   Sex Ship Distance  Var Clock Time Velocity  Nom",
                   "  1   Member 1             2026 ZA           A     1  250.000    0  00:00:00  1500.0000  AA ",
                   "  2   Member 2             2026 ZA           B     1  250.000    0  00:00:00  1400.0000  ",
                   "  0   LOFTS THAT DID NOT MAKE THE BOARD       0         ",
                   "  0   NOMINATION RESULT: A       0         ",
                   "  1   10.00 Member 1       2026 ZA           A     0  250.000    0  00:00:00  1500.0000  "}));
    EXPECT_FALSE(exporter.keptResult);   // closing drops what the run kept
}
