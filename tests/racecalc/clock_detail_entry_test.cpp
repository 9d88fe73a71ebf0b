// Adding clock details and storing release details: what is refused, what a
// detail takes from the programme, and the row of counts only.
#include "race_entry_fixture.h"

#include "racecalc/calc_tables.h"
#include "racecalc/clock_detail_entry.h"
#include "store/table.h"

#include <gmock/gmock.h>

namespace racetest {

namespace {

using racecalc::ClockDetailResult;
using testing::ElementsAre;

const registers::RaceKey race{kimberley, "Normal Program Races"};

// Keeps one clock details table open for the whole test, because the functions under test work on
// that table and tests read its current row afterwards.
class ClockDetailTest : public RaceEntryTest {
protected:
    void SetUp() override
    {
        // The base class opens the organisation first; db() and the tables below depend on it.
        RaceEntryTest::SetUp();
        // The programme's 2 members and 20 birds are the counts a new clock detail takes over.
        addProgrammeRace(kimberley, 2, 20);
        m_details.setDatabase(db());
        m_details.setTableName(racecalc::clockDetailsTable);
        m_details.open();
    }
    racecalc::ClockDetailAdding add(const racecalc::NewClockDetail& d)
    {
        return racecalc::addClockDetail(m_details, db(), race, d);
    }
    racecalc::ReleaseStoring release(race::Level level, const racecalc::ReleaseDetails& entry, bool named = true)
    {
        return racecalc::storeReleaseDetails(m_details, db(), race, level, entry, named);
    }

    store::Table m_details;
};

}

TEST_F(ClockDetailTest, ADetailIsRefusedWhenItsTimingsAreTakenOrItsReleaseIsAfterTheStop)
{
    // The change is a plain function pointer, which the lambdas below convert to only because they
    // capture nothing.
    struct Case {
        const char* what;
        void (*change)(racecalc::NewClockDetail&);
        ClockDetailResult want;
    };
    // The cases run in order against the same table, so "the same again" is a duplicate of the
    // first. Changing the night alone is enough for a new detail. The standard stop is 19:00:00: a
    // release at 19:00:01 is refused, one at exactly 19:00:00 is accepted.
    const Case cases[] = {
        {"first", [](racecalc::NewClockDetail&) {}, ClockDetailResult::Added},
        {"the same again", [](racecalc::NewClockDetail&) {}, ClockDetailResult::Duplicate},
        {"another night", [](racecalc::NewClockDetail& d) { d.night.hours = "09"; }, ClockDetailResult::Added},
        {"released a second after the stop",
         [](racecalc::NewClockDetail& d) {
             d.release = {"19", "00", "01"};
         },
         ClockDetailResult::ReleaseAfterStop},
        {"released at the stop",
         [](racecalc::NewClockDetail& d) {
             d.release = {"19", "00", "00"};
         },
         ClockDetailResult::Added},
        {"minutes that are no time",
         [](racecalc::NewClockDetail& d) {
             d.start = {"8", "61", "00"};
         },
         ClockDetailResult::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh detail for each case, so that one case's change does not reach the next.
        racecalc::NewClockDetail d = standardDetail();
        c.change(d);
        const racecalc::ClockDetailAdding adding = add(d);
        EXPECT_EQ(adding.result, c.want);
        if (c.want == ClockDetailResult::Unreadable) {
            // The message shows the parts joined as typed, so the hour "8" is not padded.
            EXPECT_EQ(adding.message, "'8:61:00' is not a valid time");
        }
    }
    // Three of the six cases are added: the first, the other night and the release at the stop.
    EXPECT_EQ(rowCount(racecalc::clockDetailsTable), 3);
    EXPECT_THAT(column(racecalc::clockDetailsTable, "NightTimeN"), ElementsAre("00:00:00", "09:00:00", "00:00:00"));
    EXPECT_THAT(column("RaceMap1", "RaceDate"), ElementsAre("03/07/2026"));
}

TEST_F(ClockDetailTest, ADetailTakesTheProgrammesCountsAndStaysTheCurrentRow)
{
    const racecalc::ClockDetailAdding adding = add(standardDetail());
    EXPECT_EQ(adding.counts.members, 2);
    EXPECT_EQ(adding.counts.pigeons, 20);
    EXPECT_EQ(race::dateTimeText(adding.added.release), "03/07/2026 08:00:00");
    EXPECT_EQ(race::timeText(adding.added.releaseTime), "08:00:00");
    // Read without moving the table, so this holds only while adding leaves the new row current.
    EXPECT_EQ(m_details.asInteger("BirdNumber"), 20);
    EXPECT_EQ(m_details.asString("Used"), "");
}

TEST_F(ClockDetailTest, ReleaseDetailsAtClubLevelNeedBothCountsAndLeaveARowOfCountsOnly)
{
    // Expected outcome of a refusal. With both counts missing there are two messages and the focus
    // goes to the birds, the later of the two. A club without a name is refused with no message at
    // all.
    struct Case {
        const char* what;
        racecalc::ReleaseDetails entry;
        bool named;
        std::vector<std::string> messages;
        racecalc::ReleaseField focus;
    };
    const Case refused[] = {
        {"no counts", {"Fine", "NW", "", ""}, true, {racecalc::membersNeededText, racecalc::birdsNeededText},
         racecalc::ReleaseField::Birds},
        {"no birds", {"Fine", "NW", "3", ""}, true, {racecalc::birdsNeededText}, racecalc::ReleaseField::Birds},
        {"a club without a name", {"Fine", "NW", "", ""}, false, {}, racecalc::ReleaseField::None},
        {"not a whole number", {"Fine", "NW", "3", "7.5"}, true, {"'7.5' is not a valid integer value"},
         racecalc::ReleaseField::None},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        const racecalc::ReleaseStoring storing = release(race::Level::Club, c.entry, c.named);
        EXPECT_FALSE(storing.stored);
        EXPECT_EQ(storing.messages, c.messages);
        EXPECT_EQ(storing.focus, c.focus);
        // A refusal stores nothing in part: the weather was readable in every case and still may
        // not reach the programme.
        EXPECT_THAT(column("RaceMap1", "Weather"), ElementsAre(""));
    }

    // No clock detail exists yet, so the counts get a row of their own in the details table.
    EXPECT_TRUE(release(race::Level::Club, {"Fine", "NW", "3", "33"}).stored);
    EXPECT_THAT(column("RaceMap1", "Pigeons"), ElementsAre("33"));
    EXPECT_THAT(column(racecalc::clockDetailsTable, "MemberNumber"), ElementsAre("3"));
    // The next clock detail drops that row and takes the programme's counts.
    EXPECT_EQ(add(standardDetail()).result, ClockDetailResult::Added);
    EXPECT_THAT(column(racecalc::clockDetailsTable, "RaceName"), ElementsAre(kimberley));
    // 33 and not the 20 of the setup, because storing the release details has already changed the
    // programme's count.
    EXPECT_THAT(column(racecalc::clockDetailsTable, "BirdNumber"), ElementsAre("33"));
    // Later counts go into the current detail.
    EXPECT_TRUE(release(race::Level::Club, {"Rain", "S", "4", "44"}).stored);
    EXPECT_THAT(column(racecalc::clockDetailsTable, "BirdNumber"), ElementsAre("44"));
}

TEST_F(ClockDetailTest, AboveClubLevelReleaseDetailsAreTheWeatherAndWindOnly)
{
    openAt(race::Level::Federation);
    addProgrammeRace(kimberley, 2, 20);
    // The table is still open on the club's data; closing and opening it again makes it follow the
    // alias to the federation's folder.
    m_details.close();
    m_details.open();
    const racecalc::ReleaseStoring storing = release(race::Level::Federation, {"Fine", "NW", "", ""});
    EXPECT_TRUE(storing.stored);
    EXPECT_TRUE(storing.messages.empty());
    EXPECT_THAT(column("RaceMap1", "Wind"), ElementsAre("NW"));
    // The empty counts do not overwrite the programme's 2 members, and no row of counts is made.
    EXPECT_THAT(column("RaceMap1", "Members"), ElementsAre("2"));
    EXPECT_EQ(rowCount(racecalc::clockDetailsTable), 0);
}

}
