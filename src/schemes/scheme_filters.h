// Which birds of a race take part in a points scheme: the nomination, the bird
// group, the selected birds and the selected members. The tests are pure but for
// the two list look-ups; they change no table. A "SelectS" scheme uses only the
// nomination (its members are ranked by their own list), and basis "Spes1A" none.
#pragma once
#include "race_birds.h"
#include "scheme_register.h"
#include "store/table.h"

#include <optional>
#include <string>

namespace schemes {

// The scheme's nomination name: its `Bird` when that is no bird word and not empty.
std::optional<std::string> nominationName(const SchemeRow& scheme);

// True when an entry of the level's `NominationString` is named exactly `name`
// (letter case counts); a pool entry's "NP" or "PP" in front is no part of the
// name. An empty field carries nothing.
bool carriesNomination(const std::string& levelNom, const std::string& name);

// `Bird` kinds that rank single birds over the season; all but "Best" take only
// the birds of the scheme's bird group.
bool isBestBirdKind(std::optional<BirdMode> bird);
// "Group" and the six best-bird group kinds.
bool usesBirdGroup(std::optional<BirdMode> bird);

// The scheme's bird group: a race-file field and the value its birds hold there.
struct BirdGroup {
    std::string field;      // `SpesField`, "Year", "BirdSex" ..
    std::string contents;   // a value, or "<" and a four-figure year: years before it
};

// The scheme's first `SchemeBirdGroup` row; nothing without one.
std::optional<BirdGroup> readBirdGroup(const std::string& database, const std::string& schemeName);

// Whether a bird whose group field holds `value` is in the group. A value matches
// `Contents` or its two-figure form (figures 3 and 4 of a "Year" value, else the
// value itself). Under "<", a two-figure year above 80 is 19xx and any other
// 20xx; a year that is not a whole number, on either side, is in no group.
// `emptyAdmitsNone`: a group with empty `Contents` admits no bird (basis "All").
bool groupAdmits(const BirdGroup& group, const std::string& value, bool emptyAdmitsNone);

struct FilterVerdict {
    bool counts = true;
    bool carriesNomination = false;   // meaningful only with a nomination name
};

// The filters of one scheme, set up once before its races are walked.
// A scheme that asks for a group and has none admits no bird.
class SchemeFilter {
public:
    // `group`: the scheme's bird group, when it uses one.
    SchemeFilter(const std::string& database, const SchemeRow& scheme, std::optional<BirdGroup> group);

    const std::optional<std::string>& nomination() const { return m_nomination; }
    // The race-file field whose value the group test reads; empty: none.
    std::string groupField() const;

    // The verdict on one bird (read with groupField()). Engine errors of the list
    // look-ups propagate.
    FilterVerdict test(const RaceBird& bird);
    // Only whether the bird carries the scheme's nomination (false without one).
    bool carries(const RaceBird& bird) const;
    // Only the group test: true for a scheme that takes no group.
    bool inGroup(const RaceBird& bird) const;

private:
    std::string m_schemeName;
    bool m_testsGroup = false, m_emptyGroupAdmitsNone = false;
    std::optional<std::string> m_nomination;
    std::optional<BirdGroup> m_group;
    std::optional<store::Table> m_birds;     // `SchemeBirds`, for "Selected" birds
    std::optional<store::Table> m_members;   // `SchemeMembers`, for "Selected"/"SelectA" members
};

}
