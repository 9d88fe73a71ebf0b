#include "member_limit_marks.h"

#include "catalogue/race_file.h"
#include "race/member_limits.h"
#include "race/positions.h"
#include "race/staged_row.h"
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

    store::Table raceFile(database, raceName);
    raceFile.setIndexName(catalogue::raceIndexNames(raceName).member);
    raceFile.open();
    store::Transaction unit(raceFile);
    // One walk finds an overnight race and, where the rules say so, resets the marks.
    for (raceFile.first(); !raceFile.eof(); raceFile.next()) {
        const std::string night = raceFile.asString("NightTimeN");
        out.overnight = out.overnight || (!night.empty() && night != "00:00:00");
        if (!rules.resetFirst)
            continue;
        race::StagedRow staged(raceFile);
        staged.setInteger("SpesPosition", 0);
        staged.post();
    }
    // The reset stands whatever the answer: commit it before asking.
    unit.commit();

    out.limit = row->limits.day ? chooseLimit(row->limits, out.overnight, level, questions, rules) : std::nullopt;
    if (!out.limit)
        return out;

    store::Transaction marks(raceFile);
    std::string member;
    std::int64_t k = 0;
    for (raceFile.first(); !raceFile.eof(); raceFile.next()) {
        const std::string memNo = raceFile.asString("MemNo");
        k = memNo == member ? k + 1 : 0;
        member = memNo;
        if (k < *out.limit)
            continue;
        race::StagedRow staged(raceFile);
        staged.setInteger("SpesPosition", race::excludedPosition);
        if (rules.markMarLimit)
            staged.setString("MarLimit", "N");
        staged.post();
        ++out.marked;
    }
    marks.commit();
    return out;
}

}
