/*
 * Decides for one scheme which birds of a race take part. The constructor reads the scheme's words
 * once into settings: a nomination name, whether the bird group is tested, and an open list table
 * where birds or members were picked. `test` then takes one bird at a time and stops at the first
 * check that fails, with the table look-ups last. An unset option means its check is not asked
 * for, except for a missing group, which admits no bird.
 */
#include "scheme_filters.h"

#include "race/nomination_string.h"

#include <charconv>

namespace schemes {

namespace {

// The scheme's `Member` text that lists its members without ranking them apart.
constexpr const char* selectedMembersText = "Selected";

std::optional<int> wholeNumber(const std::string& text)
{
    int n = 0;
    const char* end = text.data() + text.size();
    const auto [at, err] = std::from_chars(text.data(), end, n);
    // `from_chars` stops at the first character that does not fit, so `at != end` turns away
    // "2015a". A number too large for int comes back as an error, not as a wrapped value.
    if (err != std::errc() || at != end || text.empty())
        return std::nullopt;
    return n;
}

std::optional<int> birdYear(const std::string& value)
{
    // Only a text of exactly two characters gets a century added: "81" becomes 1981 and "07"
    // becomes 2007, while "2015" is taken as it stands.
    if (value.size() != 2)
        return wholeNumber(value);
    const auto two = wholeNumber(value);
    if (!two)
        return std::nullopt;
    return *two > 80 ? 1900 + *two : 2000 + *two;
}

std::string twoFigureForm(const BirdGroup& group)
{
    // The length test keeps `substr(2, 2)` from throwing on a very short text.
    if (group.field == "Year")
        return group.contents.size() >= 4 ? group.contents.substr(2, 2) : std::string();
    return group.contents;
}

}

std::optional<std::string> nominationName(const SchemeRow& scheme)
{
    if (!isNominationName(scheme.bird))
        return std::nullopt;
    return scheme.bird;
}

bool carriesNomination(const std::string& levelNom, const std::string& name)
{
    for (const race::NominationEntry& entry : race::splitNominationString(levelNom, 1)) {
        const std::string_view entryName(entry.name);
        const bool pool = entryName.starts_with("NP") || entryName.starts_with("PP");
        // An entry "NPGold" matches the name "Gold".
        if ((pool ? entryName.substr(2) : entryName) == name)
            return true;
    }
    return false;
}

bool isBestBirdKind(std::optional<BirdMode> bird)
{
    if (!bird)
        return false;
    switch (*bird) {
    case BirdMode::Best:
    case BirdMode::BestOld:
    case BirdMode::BestYear:
    case BirdMode::Best2Old:
    case BirdMode::BestBaby:
    case BirdMode::BestCock:
    case BirdMode::BestHen: return true;
    default: return false;
    }
}

bool usesBirdGroup(std::optional<BirdMode> bird)
{
    return bird == BirdMode::Group || (isBestBirdKind(bird) && bird != BirdMode::Best);
}

std::optional<BirdGroup> readBirdGroup(const std::string& database, const std::string& schemeName)
{
    store::Table groups(database, "SchemeBirdGroup");
    groups.open();
    if (!groups.findKey({schemeName}))
        return std::nullopt;
    return BirdGroup{groups.asString("SpesField"), groups.asString("Contents")};
}

bool groupAdmits(const BirdGroup& group, const std::string& value, bool emptyAdmitsNone)
{
    if (group.contents.empty() && emptyAdmitsNone)
        return false;
    if (!group.contents.starts_with('<'))
        return value == group.contents || value == twoFigureForm(group);
    // With `Contents` "<2015" the limit is 2015: a bird of "14" reads as 2014 and is in, one of
    // "15" is out because the limit year itself does not count.
    const auto limit = wholeNumber(group.contents.substr(1, 4));
    const auto year = birdYear(value);
    return limit && year && *year < *limit;
}

SchemeFilter::SchemeFilter(const std::string& database, const SchemeRow& scheme, std::optional<BirdGroup> group)
    : m_schemeName(scheme.name), m_nomination(nominationName(scheme)), m_group(std::move(group))
{
    // A nomination name is no bird word, so `bird` is then empty and neither the group nor the
    // bird list is used.
    const auto bird = readWord(birdModes, scheme.bird);
    m_testsGroup = usesBirdGroup(bird);
    m_emptyGroupAdmitsNone = readWord(pointBases, scheme.pointBasis) == PointBasis::All;
    if (bird == BirdMode::Selected) {
        m_birds.emplace(database, "SchemeBirds");
        m_birds->open();
    }
    // "Selected" is not among the `memberModes` words, so it has to be compared as text.
    if (scheme.member == selectedMembersText || scheme.memberMode() == MemberMode::SelectA) {
        m_members.emplace(database, "SchemeMembers");
        m_members->open();
    }
}

std::string SchemeFilter::groupField() const { return m_testsGroup && m_group ? m_group->field : std::string(); }

bool SchemeFilter::carries(const RaceBird& bird) const
{
    return m_nomination && carriesNomination(bird.levelNom, *m_nomination);
}

bool SchemeFilter::inGroup(const RaceBird& bird) const
{
    return !m_testsGroup || (m_group && groupAdmits(*m_group, bird.groupValue, m_emptyGroupAdmitsNone));
}

FilterVerdict SchemeFilter::test(const RaceBird& bird)
{
    FilterVerdict v;
    // Kept in the verdict even when a later check turns the bird down.
    v.carriesNomination = carries(bird);
    if (m_nomination && !v.carriesNomination)
        v.counts = false;
    else if (!inGroup(bird))
        v.counts = false;
    else if (m_birds && !m_birds->findKey({m_schemeName, bird.memberName, bird.letters, bird.year, bird.ringNo}))
        v.counts = false;
    else if (m_members && !m_members->findKey({m_schemeName, bird.memNo}))
        v.counts = false;
    return v;
}

}
