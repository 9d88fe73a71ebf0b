// The members' bird limits before a print: the overnight test, the reset, the
// two questions and the marks, and the certificate run's variant.
#include "race_report_fixture.h"

#include "results/member_limit_marks.h"

namespace {

const std::string excluded = "9999999";
const char* const applyQ = "Apply Member Limit on Results to Print?";

}

class MemberLimits : public RaceReportTest {
protected:
    // Member 1 with five birds, member 2 with three (one of them at velocity 0), the
    // slowest of member 1 clocked the next morning when `overnight`.
    void limitRace(bool overnight, race::Level level = race::Level::Club)
    {
        open(level);
        race({bird("1", "11", 1500), bird("1", "12", 1400), bird("1", "13", 1300), bird("1", "14", 1200),
              bird("1", "15", 1100, {{"NightTimeN", overnight ? "08:30:00" : "00:00:00"}}),
              bird("2", "21", 1450), bird("2", "22", 1250), bird("2", "23", 0, {{"NightTimeN", ""}})});
    }
    // `SpesPosition` of member 1's five birds and member 2's three, fastest first.
    std::vector<std::string> marks() { return column("Race", "SpesPosition", "MemRace"); }
    results::LimitOutcome apply(results::LimitRules rules = results::reportLimitRules)
    {
        return results::applyMemberLimits(folder(), "Race", m_level, &m_questions, rules);
    }
};

TEST_F(MemberLimits, QuestionsAndMarksByNightLimitAndAnswers)
{
    const std::string e = excluded;
    struct Case {
        const char* what;
        bool overnight;
        std::int64_t day, night;
        std::deque<bool> answers;
        std::vector<std::string> asked;
        std::vector<std::string> marks;   // member 2's rows first: "Mem" runs members descending
    };
    const std::string nightQ = "Apply OverNight member bird Limits?";
    const Case cases[] = {
        {"overnight, no night limit: the day limit without asking", true, 3, 1000, {true}, {applyQ},
         {"0", "0", "0", "0", "0", "0", e, e}},
        {"overnight limit taken", true, 3, 2, {true, true}, {applyQ, nightQ}, {"0", "0", e, "0", "0", e, e, e}},
        {"overnight limit declined", true, 3, 2, {true, false}, {applyQ, nightQ},
         {"0", "0", "0", "0", "0", "0", e, e}},
        {"99: never overnight", true, 3, 99, {true}, {applyQ}, {"0", "0", "0", "0", "0", "0", e, e}},
        {"a day race keeps the day limit", false, 3, 2, {true}, {applyQ}, {"0", "0", "0", "0", "0", "0", e, e}},
        {"No still resets", true, 3, 2, {false}, {applyQ}, std::vector<std::string>(8, "0")},
        {"limit 0 marks every row", false, 0, 1000, {true}, {applyQ}, std::vector<std::string>(8, e)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        limitRace(c.overnight);
        memberLimit(c.day, c.night);
        m_questions = {};
        m_questions.answers = c.answers;
        apply();
        EXPECT_EQ(m_questions.asked, c.asked);
        EXPECT_EQ(marks(), c.marks);
    }
}

TEST_F(MemberLimits, NoLimitRowAsksNothingAndWritesNothing)
{
    limitRace(true);
    const auto before = marks();
    const auto outcome = apply();
    EXPECT_FALSE(outcome.limitRow);
    EXPECT_TRUE(m_questions.asked.empty());
    EXPECT_EQ(marks(), before);
}

TEST_F(MemberLimits, CertificateRunAsksNothingKeepsMarksAndTakes99AsALimit)
{
    limitRace(true);
    memberLimit(3, 99);
    addRow("Race", {{"MemNo", "3"}, {"Letters", "ZA"}, {"Year", "26"}, {"RingNo", "31"}, {"SpesPosition", 7}});
    const auto outcome = apply(results::certificateLimitRules);
    EXPECT_TRUE(m_questions.asked.empty());
    EXPECT_EQ(outcome.limit, 99);
    EXPECT_EQ(outcome.marked, 0);
    // Not reset first: member 3's row keeps what it had.
    EXPECT_EQ(marks().front(), "7");

    limitRace(true);
    memberLimit(3, 1000);
    apply(results::certificateLimitRules);
    EXPECT_EQ(column("Race", "MarLimit", "MemRace"), (std::vector<std::string>{"", "", "", "", "", "", "N", "N"}));
}
