// Scheme race results: the first-bird scheme board and the board narrowed to the
// scheme's members, birds or bird group, with what each print leaves out.
#include "race_report_fixture.h"

#include "results/scheme_selection.h"

// Fills an organisation's tables with one race and a scheme's selections, has the report built and
// compares the printed columns as text. The helpers write rows under m_scheme, which scheme()
// sets, so scheme() comes before the helper or loop that adds members, birds or a group. After
// build(), sheet() gives a column of the print and raceColumn() one of the race. The year rule for
// bird groups is checked apart, by calling yearInGroup directly.
class SchemeReport : public RaceReportTest {
protected:
    void scheme(const std::string& member, const std::string& birds, const std::string& basis)
    {
        m_scheme = "Sprint";
        addRow("SchemeTemp", {{"SchemeName", m_scheme}, {"Member", member}, {"Bird", birds}, {"PointBasis", basis}});
    }
    // Files the numbers under the name scheme() left in m_scheme; called first, it would write
    // them under whatever name stood there before.
    void schemeMembers(std::initializer_list<const char*> memNos)
    {
        for (const char* memNo : memNos)
            addRow("SchemeMembers", {{"SchemeName", m_scheme}, {"MemNo", memNo}});
    }
    // Member 1 with five clocked birds, 2 with one, 3 with two at velocity 0, 4
    // failed to ring out, 5 outside the scheme and fastest of all.
    void schemeRace()
    {
        race({bird("1", "11", 1500), bird("1", "12", 1400), bird("1", "13", 1300), bird("1", "14", 1200),
              bird("1", "15", 1100), bird("2", "21", 1450), bird("3", "31", 0), bird("3", "32", 0), failed("4"),
              bird("5", "51", 1600)});
        for (const char* m : {"1", "2", "3", "4", "5"})
            addMember(m, "Kestrels");
    }
};

// Member 5 is the fastest at 1600 but is not among the scheme's members, so position 1 goes to
// member 1 with 1500. His other four birds are left out. Member 3 still takes position 3 with
// velocity 0, while the failed member follows a heading and has neither position nor velocity.
TEST_F(SchemeReport, FirstBirdBoardPrintsEachMembersFastestBirdOnce)
{
    open(race::Level::Club);
    schemeRace();
    scheme("SelectS", "", "Spes1A");
    schemeMembers({"1", "2", "3", "4"});
    build(1);
    EXPECT_EQ(sheet("MemberName"),
              (std::vector<std::string>{"Member 1", "Member 2", "Member 3", failedHeading, "Member 4"}));
    EXPECT_EQ(sheet("Position"), (std::vector<std::string>{"1", "2", "3", "", ""}));
    EXPECT_EQ(sheet("Velocity"), (std::vector<std::string>{"1500.0000", "1450.0000", "0", "", ""}));
    EXPECT_EQ(sheet("Distance").at(0), "100");
    EXPECT_EQ(sheet("ClockVar").at(0), "0");
    EXPECT_EQ(sheet("NightTimeN").at(0), "");
    EXPECT_EQ(raceColumn("SpesPosition").at(1), "1");
}

TEST_F(SchemeReport, SelectionsNarrowTheBoardAndDropTheSectionsAfterIt)
{
    struct Case {
        const char* what;
        const char* member;
        const char* birds;
        std::vector<std::vector<std::string>> lists;   // members, birds, group
        std::vector<std::string> board;
    };
    // The board holds member numbers, fastest bird first. With members 1 and 2 chosen, the
    // velocities 1500, 1450, 1400, 1300, 1200 and 1100 give 1, 2, 1, 1, 1, 1, and member 5 drops
    // out.
    const Case cases[] = {
        {"members", "SelectS", "", {{"1", "2"}, {}, {}}, {"1", "2", "1", "1", "1", "1"}},
        {"selected birds", "", "Selected", {{}, {"Member 1|13", "Member 5|51"}, {}}, {"5", "1"}},
        {"a group without rows", "", "Group", {{}, {}, {}}, {}},
        {"a group by field", "", "Group", {{}, {}, {"BirdSex", "H"}}, {"5", "1"}},
        {"a group by year", "", "Group", {{}, {}, {"Year", "<2026"}}, {"2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(race::Level::Division);
        race({bird("5", "51", 1600, {{"BirdSex", "H"}}), bird("1", "11", 1500),
              bird("2", "21", 1450, {{"Year", "25"}}),
              bird("1", "12", 1400, {{"BirdSex", "H"}}), bird("1", "13", 1300), bird("1", "14", 1200),
              bird("1", "15", 1100)});
        store::Table(folder(), "SchemeTemp").emptyTable();
        scheme(c.member, c.birds, "FirstN");
        for (const auto& m : c.lists[0])
            addRow("SchemeMembers", {{"SchemeName", m_scheme}, {"MemNo", m}});
        for (const auto& b : c.lists[1]) {
            // "Member 1|13" splits into the name "Member 1" and the ring "13". An entry needs its
            // bar: without one, both parts would be the whole text.
            const auto bar = b.find('|');
            addRow("SchemeBirds", {{"SchemeName", m_scheme}, {"MemberName", b.substr(0, bar)}, {"Letters", "ZA"},
                                   {"Year", "26"}, {"RingNo", b.substr(bar + 1)}});
        }
        // The group list is either empty, which leaves the scheme without a group row, or a pair
        // of field and contents.
        if (!c.lists[2].empty())
            addRow("SchemeBirdGroup",
                   {{"SchemeName", m_scheme}, {"Group", "A"}, {"SpesField", c.lists[2][0]}, {"Contents", c.lists[2][1]}});
        build(10);
        EXPECT_EQ(sheet("MemNo"), c.board);
        std::vector<std::string> positions;
        for (std::size_t n = 1; n <= c.board.size(); ++n)
            positions.push_back(std::to_string(n));
        EXPECT_EQ(sheet("Position"), positions);
        // The next case must not find this one's selections or race; SchemeTemp is emptied at the
        // top of the loop instead.
        for (const char* table : {"SchemeMembers", "SchemeBirds", "SchemeBirdGroup", "RaceMap1"})
            store::Table(folder(), table).emptyTable();
    }
}

TEST_F(SchemeReport, GroupYears)
{
    struct Case { const char* ringYear; const char* contents; bool admitted; };
    // With 2026 as the current year, a two-digit ring year up to 26 falls in this century and a
    // later one in the last: "26" is 2026, "27" is 1927 and "99" is 1999. "<2026" leaves out 2026
    // itself, and a year or contents that is no number admits nothing.
    const Case cases[] = {
        {"26", "2026", true},  {"2026", "2026", true}, {"25", "2026", false}, {"25", "<2026", true},
        {"2025", "<2026", true}, {"26", "<2026", false}, {"99", "<2000", true}, {"27", "1927", true},
        {"", "2026", false}, {"26", "Babies", false}, {"No", "2026", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ringYear) + " in " + c.contents);
        EXPECT_EQ(results::yearInGroup(c.ringYear, c.contents, 2026), c.admitted);
    }
}
