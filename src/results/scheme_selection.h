// A scheme's race result: the chosen scheme, left as the one row of `SchemeTemp`
// by the print options, either replaces the board by each member's first bird
// or lets the board print only the rows the scheme selects. Engine errors
// propagate; a missing list row is a plain "not selected".
#pragma once
#include <optional>
#include <set>
#include <string>
#include <tuple>

namespace store {
class Table;
}

namespace results {

inline constexpr const char* schemeTempTable = "SchemeTemp";

// The scheme row a print reads; none for a normal print.
struct SchemeChoice {
    std::string schemeName;
    std::string member;       // "SelectS" or empty
    std::string bird;         // "Selected", "Group" or empty
    std::string pointBasis;   // "Spes1A": only each member's first bird
    // Each member's fastest bird in place of the board.
    bool firstBirdBoard() const { return !member.empty() && pointBasis == "Spes1A"; }
    bool selectsBirds() const { return bird == "Selected" || bird == "Group"; }
    bool selectsMembers() const { return !member.empty(); }
};

// The first row of `SchemeTemp`; none when it is empty.
std::optional<SchemeChoice> readSchemeChoice(const std::string& database);

// Whether a ring year is in a bird group's year: `contents` "2005" admits that
// year, "<2005" earlier ones. A 2-character ring year is 20yy, or 19yy when
// 20yy lies after `thisYear`; 4 characters are the year itself. Anything else
// (an empty or unreadable year, an unreadable group) is not admitted.
bool yearInGroup(const std::string& ringYear, const std::string& contents, int thisYear);

// Which race-file rows the board of a scheme print may print. The scheme's
// member, bird and group lists are read once, here, under `printSchemeName`.
class SchemeRowFilter {
public:
    // No choice: every row passes.
    SchemeRowFilter(const std::string& database, const std::string& printSchemeName,
                    const std::optional<SchemeChoice>& choice, int thisYear);

    // The row the race file stands on. A bird selection decides over a member
    // selection when the scheme has both.
    bool includes(const store::Table& raceFile) const;

private:
    bool groupIncludes(const store::Table& raceFile) const;

    std::optional<SchemeChoice> m_choice;
    int m_thisYear;
    std::set<std::string> m_members;
    std::set<std::tuple<std::string, std::string, std::string, std::string>> m_birds;
    struct Group {
        std::string field, contents;
    };
    std::optional<Group> m_group;
};

// The member numbers `SchemeMembers` lists under the scheme.
std::set<std::string> schemeMemberNumbers(const std::string& database, const std::string& schemeName);

}
