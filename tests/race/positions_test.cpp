// Positions along the velocity order: ties, failed rows without a place, the
// club result only when asked, rows already right left unwritten, and the
// `SpesPosition` numbering with and without the bird-limit marks.
#include "race/positions.h"

#include "catalogue/race_file.h"
#include "race_folder.h"
#include "store/table.h"

namespace {

using race::Numbering;

// Numbers the birds of a race along its velocity index, fastest first, and checks exactly which
// fields and rows get written. renumberPositions takes a Numbering that chooses the field, leaves
// failed rows without a number and reports how many rows it numbered and wrote; RenumberAtEnd
// collects race names and numbers them when it is destroyed. The fixture makes the Race file, the
// helpers add rows without places, and places() reads them back in velocity order.
class Positions : public RaceFolder {
protected:
    void SetUp() override { makeRaceFile("Race"); }

    void bird(const std::string& memNo, const std::string& ring, double velocity, const std::string& letters = "ZA")
    {
        addRow("Race", {{"MemNo", memNo}, {"Letters", letters}, {"Year", "2026"}, {"RingNo", ring},
                        {"Velocity", velocity}});
    }
    void failed(const std::string& memNo)
    {
        // The high velocity puts failed rows at the front of the order, where counting them would
        // shift each real bird. Only the member number differs between two such rows.
        addRow("Race", {{"MemNo", memNo}, {"Letters", "NoRing"}, {"Year", "No"}, {"RingNo", "NoRing"},
                        {"Velocity", 1000000.0}});
    }
    // "ring:position" along the velocity order.
    std::vector<std::string> places(const std::string& field = "Position")
    {
        std::vector<std::string> out;
        // Rings and numbers are read through the same index so that they pair up row by row.
        const auto rings = column("Race", "RingNo", catalogue::raceIndexNames("Race").velocity);
        const auto numbers = column("Race", field, catalogue::raceIndexNames("Race").velocity);
        for (std::size_t i = 0; i < rings.size(); ++i)
            out.push_back(rings[i] + ":" + numbers[i]);
        return out;
    }
};

TEST_F(Positions, VelocityOrderTiesByKeyFailedRowsWithoutAPlace)
{
    bird("9", "C", 1500);
    bird("3", "B", 1500);   // ties with C: member 3 comes first by the key
    // Same member and speed as B, so the ring number decides and A comes first, although it was
    // added last.
    bird("3", "A", 1500);
    bird("5", "D", 1700);
    bird("5", "E", -12.5);  // clocked before the release: last
    failed("4");
    const race::Renumbered r = race::renumberPositions(folder(), "Race", Numbering::Position);
    EXPECT_EQ(places(), (std::vector<std::string>{"NoRing:", "D:1", "A:2", "B:3", "C:4", "E:5"}));
    // Position alone was asked for, so the club field stays empty.
    EXPECT_EQ(places("ClubPosition"), (std::vector<std::string>{"NoRing:", "D:", "A:", "B:", "C:", "E:"}));
    // The failed row is in neither count: it takes no number, and it had no old place to clear.
    EXPECT_EQ(r.numbered, 5);
    EXPECT_EQ(r.written, 5);
}

TEST_F(Positions, TheClubResultOnlyWhenAsked)
{
    bird("1", "A", 1200);
    bird("2", "B", 1300);
    race::renumberPositions(folder(), "Race", Numbering::PositionAndClubPosition);
    EXPECT_EQ(places("ClubPosition"), (std::vector<std::string>{"B:1", "A:2"}));

    bird("3", "C", 1400);   // a new fastest bird, numbered without the club result
    race::renumberPositions(folder(), "Race", Numbering::Position);
    EXPECT_EQ(places(), (std::vector<std::string>{"C:1", "B:2", "A:3"}));
    // The club places date from the first run: C has none and B still shows 1, although C is now
    // faster. They catch up only when the club result is asked for again.
    EXPECT_EQ(places("ClubPosition"), (std::vector<std::string>{"C:", "B:1", "A:2"}));
    EXPECT_EQ(race::birdEntryNumbering(race::Level::Club), Numbering::PositionAndClubPosition);
    EXPECT_EQ(race::birdEntryNumbering(race::Level::Combine), Numbering::Position);
}

TEST_F(Positions, OnlyRowsWhoseNumberChangesAreWritten)
{
    for (int i = 0; i < 6; ++i)
        bird(std::to_string(i), "R" + std::to_string(i), 1000 + i);
    race::renumberPositions(folder(), "Race", Numbering::PositionAndClubPosition);

    bird("9", "Slow", 900);   // the slowest bird: only its own row changes
    // Six birds already hold 1 to 6 and the new one takes 7, so a single write is enough.
    EXPECT_EQ(race::renumberPositions(folder(), "Race", Numbering::PositionAndClubPosition).written, 1);
    EXPECT_EQ(race::renumberPositions(folder(), "Race", Numbering::PositionAndClubPosition).written, 0);

    bird("9", "Fast", 2000);  // the fastest: every row moves one down
    // Seven birds move down by one and Fast takes place 1, which makes eight writes.
    EXPECT_EQ(race::renumberPositions(folder(), "Race", Numbering::Position).written, 8);
    EXPECT_EQ(places().front(), "Fast:1");
    EXPECT_EQ(places().back(), "Slow:8");
}

// A failed row numbered by an older numbering loses its place.
TEST_F(Positions, AFailedRowsOldPlaceIsCleared)
{
    // Both places start at 1, so the empty results below prove that they were cleared and not just
    // skipped.
    addRow("Race", {{"MemNo", "4"}, {"Letters", "NoRing"}, {"Year", "No"}, {"RingNo", "NoRing"},
                    {"Velocity", 1000000.0}, {"Position", std::int64_t{1}}, {"ClubPosition", std::int64_t{1}}});
    bird("5", "A", 1200);
    race::renumberPositions(folder(), "Race", Numbering::PositionAndClubPosition);
    EXPECT_EQ(places(), (std::vector<std::string>{"NoRing:", "A:1"}));
    EXPECT_EQ(places("ClubPosition"), (std::vector<std::string>{"NoRing:", "A:1"}));
}

TEST_F(Positions, SpesPositionApartFromPositionAndWithTheLimitMarksKeptWhenAsked)
{
    const auto marked = [&](const std::string& memNo, const std::string& ring, double velocity) {
        // The mark is stored in SpesPosition itself and reads back as 9999999, so a numbering has
        // to know whether to keep or overwrite it.
        addRow("Race", {{"MemNo", memNo}, {"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", ring},
                        {"Velocity", velocity}, {"SpesPosition", race::excludedPosition}});
    };
    bird("1", "A", 1500);
    marked("1", "B", 1400);
    bird("2", "C", 1300);
    marked("2", "D", 1200);
    failed("3");
    // A failed row with an old number, to show that keeping the marks does not keep this one.
    addRow("Race", {{"MemNo", "4"}, {"Letters", "NoRing"}, {"Year", "No"}, {"RingNo", "Old"},
                    {"Velocity", 1000000.0}, {"SpesPosition", std::int64_t{1}}});

    // Marked rows keep their mark and use up no number: A gets 1, B is passed over and C gets 2.
    race::renumberPositions(folder(), "Race", Numbering::SpesPositionKeepingExcluded);
    EXPECT_EQ(places("SpesPosition"),
              (std::vector<std::string>{"NoRing:", "Old:", "A:1", "B:9999999", "C:2", "D:9999999"}));
    EXPECT_EQ(places(), (std::vector<std::string>{"NoRing:", "Old:", "A:", "B:", "C:", "D:"}));

    // Without keeping, the marks are numbered like any other bird. A already holds 1 and the
    // failed rows are already empty, so only B, C and D are written.
    const race::Renumbered closing = race::renumberPositions(folder(), "Race", Numbering::SpesPosition);
    EXPECT_EQ(places("SpesPosition"), (std::vector<std::string>{"NoRing:", "Old:", "A:1", "B:2", "C:3", "D:4"}));
    EXPECT_EQ(closing.written, 3);
}

TEST_F(Positions, ABatchRenumbersEachTouchedRaceOnceAlsoWhenItFails)
{
    makeRaceFile("Other");
    bird("1", "A", 1200);
    addRow("Other", {{"MemNo", "1"}, {"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", "X"}, {"Velocity", 1.0}});
    try {
        // touched() notes a race, and the numbering runs in the destructor. The throw ends the try
        // block and destroys the batch before the handler is entered, so the rows are numbered by
        // the time they are checked.
        race::RenumberAtEnd batch(folder(), Numbering::Position);
        batch.touched("Race");
        batch.touched("Other");
        batch.touched("Race");
        throw std::runtime_error("the import stopped");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(places(), std::vector<std::string>{"A:1"});
    EXPECT_EQ(column("Other", "Position"), std::vector<std::string>{"1"});
}

}
