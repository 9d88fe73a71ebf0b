// A clock detail found again by its key, from its own row and from a bird's,
// and told by its timing texts.
#include "race/clock_detail.h"

#include "catalogue/race_file.h"
#include "race_folder.h"
#include "store/table.h"

namespace {

// Writes rows with one shared timing into the `ClockDetailRace` table and into race files, then
// reads them back through `race::ClockDetailKey` and `race::ClockDetailTexts`. The row builder can
// name its columns either way, so a detail and a bird's row can carry equal values, and the key or
// texts taken from each can be compared. Both are read from the row a table currently stands on,
// so each test opens its table and moves to a row first.
class ClockDetail : public RaceFolder {
protected:
    void SetUp() override { createTables(); }

    // A clock detail (`ClockDetailRace`) or a bird's row (race file) with the same timing.
    RowOf timing(bool birdRow, double start, const std::string& night) const
    {
        // Only the two clock columns are named differently in the two tables; the remaining names
        // are shared.
        const auto name = [birdRow](const char* detail, const char* row) { return birdRow ? row : detail; };
        return {{name("StartDateTime", "StartClockDateTime"), start},
                {name("EndDateTime", "EndClockDateTime"), march8 + store::encodeTime(19, 0, 0)},
                {"BirdClockDate", march8},
                {"ReleaseDateTime", march8 + store::encodeTime(8, 0, 0)},
                {"ReleaseDate", march8},
                {"ReleaseTime", store::encodeTime(8, 0, 0)},
                {"NightTimeN", night}};
    }
    // `values` is taken by copy, so the shared timing can be extended with the columns of one
    // table before the row is written.
    void add(const std::string& table, RowOf values, const RowOf& more) const
    {
        values.insert(values.end(), more.begin(), more.end());
        addRow(table, values);
    }
};

TEST_F(ClockDetail, FoundAgainByTheKeyOfItsRowOrOfABirdsRow)
{
    // Dates count in whole days with the time as a fraction, so this is 21:00 on 7 March, the
    // evening before the release.
    const double start = march8 - 1 + store::encodeTime(21, 0, 0);
    // The two details agree in race and times and differ only in `NightTimeN`, so a key that left
    // the night hours out could not tell them apart.
    add("ClockDetailRace", timing(false, start, "00:00:00"), {{"RaceName", "Kimberley"}});
    add("ClockDetailRace", timing(false, start, "09:00:00"), {{"RaceName", "Kimberley"}});   // another detail
    makeRaceFile("Kimberley");
    add("Kimberley", timing(true, start, "09:00:00"), {{"MemNo", "7"}, {"RingNo", "1"}});

    store::Table bird(folder(), "Kimberley");
    bird.open();
    bird.first();
    const race::ClockDetailKey key = race::ClockDetailKey::ofRaceRow(bird, "Kimberley");

    store::Table details(folder(), "ClockDetailRace");
    details.open();
    // An assertion that stops the test, because the checks after it read the row this search lands
    // on.
    ASSERT_TRUE(details.findKey(key.values()));
    EXPECT_EQ(details.asString("NightTimeN"), "09:00:00");
    EXPECT_EQ(race::ClockDetailKey::ofClockDetail(details), key);
    EXPECT_EQ(race::ClockDetailTexts::ofClockDetail(details), race::ClockDetailTexts::ofRaceRow(bird));

    details.first();   // the detail without night hours is not the bird's
    EXPECT_NE(race::ClockDetailTexts::ofClockDetail(details), race::ClockDetailTexts::ofRaceRow(bird));
}

TEST_F(ClockDetail, TextsAsTheLabelsShowThem)
{
    add("ClockDetailRace", timing(false, march8 - 1, "01:30:00"), {{"RaceName", "Kimberley"}});
    store::Table details(folder(), "ClockDetailRace");
    details.open();
    details.first();
    const race::ClockDetailTexts texts = race::ClockDetailTexts::ofClockDetail(details);
    EXPECT_EQ(texts.start, "03/07/2026");   // a midnight start shows the date alone
    EXPECT_EQ(texts.stop, "03/08/2026 19:00:00");
    EXPECT_EQ(texts.clockedDate, "03/08/2026");
    EXPECT_EQ(texts.release, "03/08/2026 08:00:00");
    EXPECT_EQ(texts.releaseDate, "03/08/2026");
    EXPECT_EQ(texts.releaseTime, "08:00:00");
    EXPECT_EQ(texts.night, "01:30:00");
    // The texts are joined in the order checked above, with no separator between them.
    EXPECT_EQ(texts.joined(), "03/07/202603/08/2026 19:00:0003/08/202603/08/2026 08:00:0003/08/202608:00:0001:30:00");

    // Values never filled in must give the same texts as a default `ClockDetailTexts`, not a
    // formatted zero date.
    race::ClockDetailValues empty;
    EXPECT_EQ(race::ClockDetailTexts::of(empty), race::ClockDetailTexts{});
}

// A race file made without `NightTimeN` kept the dark hours as a time.
TEST_F(ClockDetail, AnOlderRaceFileGivesItsNightTimeAsText)
{
    store::TableDef def = catalogue::raceFileDef("Older", race::Level::Club);
    // Taking the column out of the definition before the table is created leaves `NightTime` as
    // the only source for the night text.
    def.fields.erase(def.fields.begin() + def.fieldIndex("NightTimeN"));
    store::Table(folder(), "Older").createTable(def);
    // Nine hours stored as a time value must come out as "09:00:00", the same form a text
    // `NightTimeN` has.
    addRow("Older", {{"MemNo", "7"}, {"NightTime", store::encodeTime(9, 0, 0)}});
    store::Table bird(folder(), "Older");
    bird.open();
    bird.first();
    EXPECT_EQ(race::ClockDetailKey::ofRaceRow(bird, "Older").night, "09:00:00");
    EXPECT_EQ(race::ClockDetailTexts::ofRaceRow(bird).night, "09:00:00");
}

}
