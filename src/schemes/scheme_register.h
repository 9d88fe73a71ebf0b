// `SchemeRegister`: one row per scheme or competition, plus the special rows
// "MemberLimit", "CRPU Awards" and "UPR Awards". Every value a field may hold is
// named here once; the tables themselves are the catalogue's and nothing here
// creates or restructures one. A text a field holds outside its list reads as
// nothing (an unfinished definition), never as a default.
#pragma once
#include "race/member_limits.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace store {
class Table;
}

namespace schemes {

using race::schemeRegisterTable;

// Reserved names: the special rows.
inline constexpr const char* memberLimitName = race::memberLimitRowName;
inline constexpr const char* crpuAwardsName = "CRPU Awards";
inline constexpr const char* uprAwardsName = "UPR Awards";
bool isReservedName(std::string_view name);

template <class E>
struct Word {
    E value;
    const char* text;
};

// `Race`: which races count.
enum class RaceMode { All, Selected };
// `Member`: which members score. SelectS ranks the listed members among
// themselves; SelectA scores them only with birds placed on the whole race's board.
enum class MemberMode { All, SelectS, SelectA };
// `Bird`: besides these words, any other text that is not empty is a nomination name.
enum class BirdMode { All, Selected, Group, Best, BestOld, BestYear, Best2Old, BestBaby, BestCock, BestHen, Best1, Saplo };
// `Award`: the kind of scheme or competition.
enum class Award { Points, Inter1, Inter2, Inter3, Saplo, Loft, Ace, Team };
// `PointBasis`: which of a member's birds score and how.
enum class PointBasis { FirstN, FirstA, Second, All, Spes1A, Spes1B, Spes2 };
// `PlaceVar`: the rule for a varying number of scoring places.
enum class PlaceVar { TenPercent, TwentyPercent, TwentyFivePercent, Odd };
// `PlaceFixVar`: kept for display only.
enum class PlaceFixVar { Fixed, Variable };
// `SpecialLimit` of the "MemberLimit" row.
enum class SpecialLimit { Member, No };

inline constexpr Word<RaceMode> raceModes[] = {{RaceMode::All, "All"}, {RaceMode::Selected, "Selected"}};
inline constexpr Word<MemberMode> memberModes[] = {
    {MemberMode::All, "All"}, {MemberMode::SelectS, "SelectS"}, {MemberMode::SelectA, "SelectA"}};
inline constexpr Word<BirdMode> birdModes[] = {
    {BirdMode::All, "All"},           {BirdMode::Selected, "Selected"}, {BirdMode::Group, "Group"},
    {BirdMode::Best, "Best"},         {BirdMode::BestOld, "BestOld"},   {BirdMode::BestYear, "BestYear"},
    {BirdMode::Best2Old, "Best2Old"}, {BirdMode::BestBaby, "BestBaby"}, {BirdMode::BestCock, "BestCock"},
    {BirdMode::BestHen, "BestHen"},   {BirdMode::Best1, "Best1"},       {BirdMode::Saplo, "3"}};
inline constexpr Word<Award> awards[] = {{Award::Points, "Points"}, {Award::Inter1, "Inter1"},
                                         {Award::Inter2, "Inter2"}, {Award::Inter3, "Inter3"},
                                         {Award::Saplo, "Saplo"},   {Award::Loft, "Loft"},
                                         {Award::Ace, "Ace"},       {Award::Team, "Team"}};
inline constexpr Word<PointBasis> pointBases[] = {
    {PointBasis::FirstN, "FirstN"}, {PointBasis::FirstA, "FirstA"}, {PointBasis::Second, "Second"},
    {PointBasis::All, "All"},       {PointBasis::Spes1A, "Spes1A"}, {PointBasis::Spes1B, "Spes1B"},
    {PointBasis::Spes2, "Spes2"}};
inline constexpr Word<PlaceVar> placeVars[] = {{PlaceVar::TenPercent, "10%"},
                                               {PlaceVar::TwentyPercent, "20%"},
                                               {PlaceVar::TwentyFivePercent, "25%"},
                                               {PlaceVar::Odd, "Odd"}};
inline constexpr Word<PlaceFixVar> placeFixVars[] = {{PlaceFixVar::Fixed, "Fixed"},
                                                     {PlaceFixVar::Variable, "Variable"}};
inline constexpr Word<SpecialLimit> specialLimits[] = {{SpecialLimit::Member, "Member"}, {SpecialLimit::No, "No"}};

// The stored text of a value.
template <class E, std::size_t N>
constexpr const char* textOf(const Word<E> (&words)[N], E value)
{
    for (const auto& w : words)
        if (w.value == value)
            return w.text;
    return "";
}

// The value of a stored text, compared exactly; nothing for any other text.
template <class E, std::size_t N>
constexpr std::optional<E> readWord(const Word<E> (&words)[N], std::string_view text)
{
    for (const auto& w : words)
        if (text == w.text)
            return w.value;
    return std::nullopt;
}

// A `Bird` text that is none of the listed words and not empty names a nomination:
// only birds nominated under that name take part.
bool isNominationName(std::string_view bird);

// `Calc`: "Y" to calculate in the next run, "N" to leave; "" between runs.
inline constexpr const char* calcYes = "Y";
inline constexpr const char* calcNo = "N";

// `MainPointsRecord1`.`SchemeName` holds 30 characters: a scheme's result rows
// carry the first 30 characters of its name, and are found by them.
inline constexpr int resultSchemeNameWidth = 30;
std::string resultSchemeName(const std::string& schemeName);

// A register row as the engine reads it. Texts as stored; integers empty as 0.
struct SchemeRow {
    std::string name;
    std::string race, member, bird, award, specialLimit, pointBasis, placeVar, placeFixVar;
    std::int64_t places = 0;
    std::int64_t memberLimit = 0, nightLimit = 0;

    std::optional<MemberMode> memberMode() const { return readWord(memberModes, member); }
    std::optional<Award> awardKind() const { return readWord(awards, award); }
    std::optional<PlaceVar> placeRule() const { return readWord(placeVars, placeVar); }
};

// The current row of a table on `SchemeRegister`.
SchemeRow readSchemeRow(const store::Table& table);

// The rows flagged for the run (`Calc` "Y") in `SchemeName` order. `database` is an
// alias or a folder; engine errors propagate.
std::vector<SchemeRow> flaggedSchemes(const std::string& database);

}
