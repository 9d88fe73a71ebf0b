// The bird line's rules and entering a bird: every refusal writes nothing, a
// bird the registration check refuses stays out of the race and the register,
// and the Sec Frac is kept in its own field.
#include "race_entry_fixture.h"

#include "catalogue/race_file.h"
#include "racecalc/bird_entry.h"
#include "racecalc/bird_line.h"
#include "racecalc/calc_tables.h"
#include "store/table.h"

#include <gmock/gmock.h>

namespace racetest {

namespace {

using racecalc::ClockPart;
using testing::ElementsAre;

// Each table row is a typed text and its outcome, and SCOPED_TRACE puts the typed text into a
// failure, since the loops share one assertion line.
TEST(BirdLine, FieldRules)
{
    // Digits and blanks pass. 'Z', '[' and 'a' are refused, while '{', the character right after
    // 'z', passes again, so the refusal is a range of characters and not "everything but digits".
    for (auto [typed, refused] : {std::pair{"123", false}, {"1 2", false}, {"12a", true}, {"12[", true},
                                  {"Z", true}, {"12{", false}}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(racecalc::ringRefused(typed), refused);
    }
    for (auto [typed, refused] : {std::pair{"ZA", false}, {"z a", false}, {"Z1", true}, {"Z-", true}}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(racecalc::lettersRefused(typed), refused);
    }
    // What leaving a field gives back: the text it then shows and the message, where nullptr
    // stands for no message.
    struct Left {
        const char* typed;
        ClockPart part;
        const char* shown;
        const char* message;
    };
    // An empty field becomes "00" and a single digit is padded. A value out of range or unreadable
    // stays as typed and is not clamped: hours end at 23, minutes and seconds at 59, so "24" and
    // "60" come back unchanged with their message.
    const Left left[] = {
        {"", ClockPart::Hours, "00", nullptr},          {"7", ClockPart::Hours, "07", nullptr},
        {"23", ClockPart::Hours, "23", nullptr},        {"24", ClockPart::Hours, "24", racecalc::hoursText},
        {"59", ClockPart::Minutes, "59", nullptr},      {"60", ClockPart::Minutes, "60", racecalc::minutesText},
        {"60", ClockPart::Seconds, "60", racecalc::secondsText},
        {"1a", ClockPart::Seconds, "1a", "'1a' is not a valid integer value"},
    };
    for (const Left& c : left) {
        SCOPED_TRACE(c.typed);
        const racecalc::LeftTimeField out = racecalc::leaveClockField(c.typed, c.part);
        EXPECT_EQ(out.text, c.shown);
        // The null case is turned into nullopt first, because building a std::string from a null
        // pointer is undefined.
        EXPECT_EQ(out.message, c.message ? std::optional<std::string>(c.message) : std::nullopt);
    }
    EXPECT_EQ(racecalc::leaveSexField("h").text, "H");
    EXPECT_FALSE(racecalc::leaveSexField("").message);
    EXPECT_EQ(racecalc::leaveSexField("x").message, std::optional<std::string>(racecalc::sexText));
    EXPECT_EQ(racecalc::leaveNightField("7"), "07");
    EXPECT_EQ(racecalc::leaveNightField(""), "00");
    // The first empty part in the order ring, letters, year is the one reported, so three empty
    // fields give Ring and a full set gives no value.
    EXPECT_EQ(racecalc::missingRingPart("", "", ""), racecalc::RingPart::Ring);
    EXPECT_EQ(racecalc::missingRingPart("1", "", ""), racecalc::RingPart::Letters);
    EXPECT_EQ(racecalc::missingRingPart("1", "Z", ""), racecalc::RingPart::Year);
    EXPECT_FALSE(racecalc::missingRingPart("1", "Z", "2026"));
}

class BirdEntryTest : public ClockedRaceTest {
protected:
    // Runs the check for one fixed member and the fixture's race. The clock detail stays a
    // parameter so that a test can leave it out or pass one that does not match.
    racecalc::BirdCheck check(const racecalc::BirdLine& l, std::optional<racecalc::ClockDetailInUse> clock)
    {
        return racecalc::checkBird(db(), l, m_race, {"Jan Smit", "Falcons", "A"}, clock);
    }
    // A fingerprint of the places an entry writes to: three row counts and the bird clock time of
    // the first clock detail. The [0] needs at least one clock detail in the table.
    std::vector<std::string> nothingWritten() const
    {
        return {std::to_string(rowCount(kimberley)), column(racecalc::clockDetailsTable, "BirdClockTime")[0],
                std::to_string(rowCount(racecalc::memberBirdsTable)), std::to_string(rowCount("BirdList"))};
    }
};

}

TEST_F(BirdEntryTest, ARefusedBirdWritesNothing)
{
    // Taken before the first case and compared after the last, so the test does not depend on what
    // the fixture itself has stored.
    const std::vector<std::string> before = nothingWritten();
    racecalc::ClockDetailInUse otherRace = m_clock;
    otherRace.night = "01:00:00";   // a detail the race does not have
    racecalc::BirdLine badVariation = line();
    badVariation.variation = "1.5";
    racecalc::BirdLine badDistance = line();
    badDistance.distance = "far";
    struct Case {
        const char* what;
        racecalc::BirdLine line;
        std::optional<racecalc::ClockDetailInUse> clock;
        racecalc::BirdProblem problem;
        std::string message;
    };
    // Each case spoils one thing only, so the problem and the message can be pinned to it.
    // line("25") keeps the default minutes, which gives '25:30:00'. A bird clocked at the release
    // has a flying time of zero, for which there is no velocity to work out.
    const Case cases[] = {
        {"no detail in use", line(), std::nullopt, racecalc::BirdProblem::NoClockDetail,
         racecalc::noClockDetailText},
        {"no detail of that key", line(), otherRace, racecalc::BirdProblem::NoClockDetail,
         racecalc::noClockDetailText},
        {"clocked at the release", line("08", "00"), m_clock, racecalc::BirdProblem::NoFlyingTime,
         "No velocity for the bird ZA 2026 100: "
         "No Velocity: the Bird has no flying time. Check the Release and Clock times"},
        {"hours that are no time", line("25"), m_clock, racecalc::BirdProblem::Unreadable,
         "'25:30:00' is not a valid time"},
        {"a variation that is no whole number", badVariation, m_clock, racecalc::BirdProblem::Unreadable,
         "'1.5' is not a valid integer value"},
        {"a distance that is no number", badDistance, m_clock, racecalc::BirdProblem::Unreadable,
         "'far' is not a valid floating point value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the check runs here and recordBird is never reached, so the unchanged fingerprint
        // shows that checking by itself does not write.
        const racecalc::BirdCheck out = check(c.line, c.clock);
        EXPECT_FALSE(out.bird.has_value());
        EXPECT_EQ(out.problem, c.problem);
        EXPECT_EQ(out.message, c.message);
    }
    EXPECT_EQ(nothingWritten(), before);
}

TEST_F(BirdEntryTest, AnEnteredBirdKeepsItsSecFracAndItsClockTimeReachesTheDetail)
{
    racecalc::BirdLine l = line();
    l.secFrac = "03";
    const racecalc::BirdCheck out = check(l, m_clock);
    // ASSERT and not EXPECT, because the optional is dereferenced below and the test must stop if
    // it is empty.
    ASSERT_TRUE(out.bird.has_value());
    EXPECT_EQ(out.bird->velocityText, "1999.9997");
    // The last argument is the outcome of the registration check, true for accepted. The only bird
    // of the race gets position 1.
    const racecalc::BirdRecorded recorded = racecalc::recordBird(db(), *out.bird, l, m_race, true);
    EXPECT_EQ(recorded.position, 1);
    EXPECT_THAT(column(kimberley, "SecFrac"), ElementsAre("03"));
    // The fraction must reach SecFrac alone, so NationalNom has to stay empty.
    EXPECT_THAT(column(kimberley, "NationalNom"), ElementsAre(""));
    EXPECT_THAT(column(kimberley, "BirdsShipped"), ElementsAre("5"));
    EXPECT_THAT(column(kimberley, "ClubPosition"), ElementsAre("1"));
    EXPECT_THAT(column(racecalc::clockDetailsTable, "BirdClockDateTime"), ElementsAre("03/07/2026 10:30:00"));
    EXPECT_THAT(column(racecalc::memberBirdsTable, "Pos"), ElementsAre("1"));
    EXPECT_THAT(column("BirdRegister", "MemberName"), ElementsAre("Jan Smit"));
}

TEST_F(BirdEntryTest, ARefusedRegistrationOrABasketedRaceLeavesTheRegisterAlone)
{
    const racecalc::BirdLine l = line();
    const racecalc::BirdCheck out = check(l, m_clock);
    ASSERT_TRUE(out.bird.has_value());
    // With the registration refused the position is 0 and neither the race nor the register gets a
    // row. The bird still goes into BirdList and the member's birds, where it stands with Pos
    // 99999 in place of a real position.
    EXPECT_EQ(racecalc::recordBird(db(), *out.bird, l, m_race, false).position, 0);
    EXPECT_EQ(rowCount(kimberley), 0);
    EXPECT_EQ(rowCount("BirdRegister"), 0);
    EXPECT_THAT(column("BirdList", "RingNo"), ElementsAre("100"));
    EXPECT_THAT(column(racecalc::memberBirdsTable, "Pos"), ElementsAre("99999"));

    // The same checked bird is recorded again, now accepted but in a basketed race: the race row
    // is written and the register is still left alone.
    m_race.basketed = true;
    racecalc::recordBird(db(), *out.bird, l, m_race, true);
    EXPECT_EQ(rowCount(kimberley), 1);
    EXPECT_EQ(rowCount("BirdRegister"), 0);
}

}
