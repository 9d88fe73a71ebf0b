// The members' bird limits applied to one race before a print: each member's
// fastest birds up to the limit stay, the rest are marked `ExcludedPosition` in
// `SpesPosition` so the board leaves them out. The marks live for one print: every
// report numbers `SpesPosition` again at its end. The report asks its two
// questions through LimitQuestions; the certificate run asks none.
#pragma once
#include "race/level.h"

#include <cstdint>
#include <optional>
#include <string>

namespace results {

inline constexpr const char* applyMemberLimitQuestion = "Apply Member Limit on Results to Print?";
// The overnight question; the club report words it its own way.
const char* overnightLimitQuestion(race::Level level);

class LimitQuestions {
public:
    virtual ~LimitQuestions() = default;
    // Yes is true.
    virtual bool confirm(const std::string& question) = 0;
};

// How a run applies the limits.
struct LimitRules {
    bool ask = true;             // the report's two questions; without: limits applied
    bool resetFirst = true;      // every row's `SpesPosition` to 0 before anything is asked
    bool markMarLimit = false;   // marked rows also get `MarLimit` "N"
};
inline constexpr LimitRules reportLimitRules{};
// The certificate run's: no question, no reset, `MarLimit` "N"; a night limit of
// 99 is a limit like any other there, and 1000 keeps the day limit.
inline constexpr LimitRules certificateLimitRules{false, false, true};

struct LimitOutcome {
    bool limitRow = false;                // the scheme register has a "MemberLimit" row
    bool overnight = false;
    std::optional<std::int64_t> limit;    // none: nothing was marked
    std::int64_t marked = 0;
};

// Applies the "MemberLimit" row of `SchemeRegister` to the race file of
// `raceName`, walked member by member, fastest first ("Mem" + race). Without the
// row nothing is asked and nothing written. Every row a member has counts, a
// velocity-0 or failed-to-ring-out row too. Null `questions` answer No. The
// reset and the marks are a transaction each on the race file; engine errors
// propagate with the one in hand rolled back.
LimitOutcome applyMemberLimits(const std::string& database, const std::string& raceName, race::Level level,
                               LimitQuestions* questions, LimitRules rules = reportLimitRules);

}
