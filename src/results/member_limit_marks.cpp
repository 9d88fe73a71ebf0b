#include "member_limit_marks.h"

#include "catalogue/race_file.h"
#include "race/member_limits.h"
#include "race/positions.h"
#include "store/column_walk.h"
#include "store/table.h"

namespace results {

namespace {

// The limit that applies, or none when the user declines the limits.
std::optional<std::int64_t> chooseLimit(const race::MemberLimits& limits, bool overnight, race::Level level,
                                        LimitQuestions* questions, LimitRules rules)
{
    if (!rules.ask) {
        if (overnight && limits.night != race::noNightLimit)
            return limits.night;
        return limits.day;
    }
    // Nobody to ask answers No.
    const auto yes = [&](const std::string& question) { return questions && questions->confirm(question); };
    const bool overnightRace = overnight && limits.night != race::wholeRaceNightLimit;
    if (!yes(applyMemberLimitQuestion))
        return std::nullopt;
    if (!overnightRace || limits.night == race::noNightLimit)
        return limits.day;
    return yes(overnightLimitQuestion(level)) ? std::optional(limits.night) : limits.day;
}

}

const char* overnightLimitQuestion(race::Level level)
{
    return level == race::Level::Club ? "Apply OverNight member bird Limits?" : "Apply OVERNIGHT member bird Limits?";
}

LimitOutcome applyMemberLimits(const std::string& database, const std::string& raceName, race::Level level,
                               LimitQuestions* questions, LimitRules rules)
{
    LimitOutcome out;
    const auto row = race::readMemberLimitRow(database);
    if (!row)
        return out;
    out.limitRow = true;

    // The walk reads and writes only the fields the limits use; the table object
    // holds the units.
    store::Table raceFile(database, raceName);
    raceFile.open();
    enum Field : std::size_t { Night, MemNo, Spes, MarLimit };
    store::ColumnWalk walk(database, raceName, catalogue::raceIndexNames(raceName).member,
                           {"NightTimeN", "MemNo", "SpesPosition", "MarLimit"});
    store::Transaction unit(raceFile);
    // One walk finds an overnight race and, where the rules say so, resets the marks.
    for (walk.first(); !walk.eof(); walk.next()) {
        const std::string night = walk.asString(Night);
        out.overnight = out.overnight || (!night.empty() && night != "00:00:00");
        if (rules.resetFirst)
            walk.write({{Spes, std::int64_t{0}}});
    }
    // The reset stands whatever the answer: commit it before asking.
    unit.commit();

    out.limit = row->limits.day ? chooseLimit(row->limits, out.overnight, level, questions, rules) : std::nullopt;
    if (!out.limit)
        return out;

    store::Transaction marks(raceFile);
    std::string member;
    std::int64_t k = 0;
    for (walk.first(); !walk.eof(); walk.next()) {
        const std::string memNo = walk.asString(MemNo);
        k = memNo == member ? k + 1 : 0;
        member = memNo;
        if (k < *out.limit)
            continue;
        if (rules.markMarLimit)
            walk.write({{Spes, std::int64_t{race::excludedPosition}}, {MarLimit, std::string("N")}});
        else
            walk.write({{Spes, std::int64_t{race::excludedPosition}}});
        ++out.marked;
    }
    marks.commit();
    return out;
}

}
