/*
 * Merges another organisation's race file into one of our races in two stages: a check of the
 * source that writes nothing, then a `Merge` object that writes inside the tables' job unit.
 * `Merge::run` dates the race, settles differing dark hours and takes the source row by row. A row
 * is built as a `RaceRow` map, altered by the club, member, distance, variation and dark-hours
 * steps, and only then written; corrections to the stored row follow. The base class supplies the
 * shared checks, the abort and the completion.
 */
#include "race_merge.h"

#include "catalogue/race_file.h"
#include "dark_hours.h"
#include "import_rows.h"
#include "import_source.h"
#include "import_velocity.h"
#include "race/failed_to_ring_out.h"
#include "race/nomination_level.h"
#include "race/nomination_string.h"
#include "race/positions.h"
#include "race/sec_frac.h"
#include "race_completion.h"
#include "race_import_run.h"
#include "registers/bird_registration.h"
#include "store/table.h"
#include "store/text_format.h"

#include <array>
#include <cmath>
#include <map>

namespace exchange {

namespace {

// The level counts are set by the level's rule, not copied.
constexpr std::array<const char*, 6> levelCounts{"DivMembers", "FedMembers", "CombMembers",
                                                 "DivPigeons", "FedPigeons", "CombPigeons"};

bool isLevelCount(const std::string& field)
{
    for (const char* count : levelCounts)
        if (field == count)
            return true;
    return false;
}

// The race-file fields copied by name: all but `NightTime` (left to the race
// entry's older layout), the Sec Frac (carried by its own rule) and the counts.
const std::vector<std::string>& copiedFields()
{
    static const std::vector<std::string> fields = [] {
        std::vector<std::string> names;
        for (const auto& field : catalogue::raceFileDef("Race", race::Level::Club).fields)
            if (field.name != "NightTime" && field.name != race::kSecFracField && !isLevelCount(field.name))
                names.push_back(field.name);
        return names;
    }();
    return fields;
}

// The level counts of a merged row from the source row: a division or federation
// counts the club's members and birds; a combine the federation's (a club's
// own when the file carries no federation's).
RaceRow levelCountsOf(const store::Table& source, race::Level level)
{
    const auto count = [&](const char* field) { return source.asInteger(field); };
    const std::int64_t clubMembers = count("ClubMembers"), clubPigeons = count("ClubPigeons");
    const std::int64_t fedMembers = count("FedMembers"), fedPigeons = count("FedPigeons");
    // With 12 club and 40 federation members in the source, a federation's row gets `FedMembers`
    // 12 and `CombMembers` 40, while a combine's gets 40 in both. If the source has 0 for the
    // federation, a combine's `FedMembers` falls back to 12 and `CombMembers` stays 0.
    RaceRow row{{"DivMembers", clubMembers}, {"DivPigeons", clubPigeons},     {"FedMembers", clubMembers},
            {"FedPigeons", clubPigeons}, {"CombMembers", fedMembers},     {"CombPigeons", fedPigeons}};
    if (level == race::Level::Combine) {
        row["FedMembers"] = fedMembers != 0 ? fedMembers : clubMembers;
        row["FedPigeons"] = fedPigeons != 0 ? fedPigeons : clubPigeons;
    }
    return row;
}

// Returns the reason to refuse the file, or nothing. The race table opened here serves the check
// alone and is gone before `Merge` opens its own. The callback lists the fields the merge takes
// over, so a field added to `copiedRow` belongs here too.
std::optional<std::string> sourceProblem(store::Table& source, const std::string& file, const RaceImportPlace& place)
{
    if (auto problem = notRaceFileProblem(source, file))
        return *problem;
    store::Table target(place.database, place.raceName);
    target.open();
    const bool secFrac = source.hasField(race::kSecFracField);
    return rowsProblem(source, file, target, [&](const store::Table& row) {
        std::vector<FieldWrite> writes;
        for (const auto& field : copiedFields())
            writes.push_back({field, row.value(field)});
        for (const char* field : levelCounts)
            writes.push_back({field, row.value(field)});
        if (secFrac)
            writes.push_back({race::kSecFracField, row.value(race::kSecFracField)});
        // An empty night time is accepted; any other must start with an hour, because `darkHours`
        // orders the file's values by it.
        const std::string night = row.asString("NightTimeN");
        if (!night.empty() && !leadingHour(night))
            throw RowProblem{"NightTimeN", "the night time does not begin with its hours"};
        return writes;
    });
}


// One object serves one file: the dark-hours mapping and the changed club names it gathers hold
// for that file only.
class Merge : RaceImportRun {
public:
    Merge(store::Table& source, const RaceImportPlace& place, ImportChecks& checks, ImportAnswers& answers,
          ImportQuestions& questions)
        : RaceImportRun(source, registers::RaceRowLayout::RaceFile, place, checks, answers, questions)
    {
    }

    RaceImportOutcome run()
    {
        // The date is read before any row is merged, so it comes from rows the race already held.
        // Dark hours are settled before the loop because `darkForFed` needs the mapping for the
        // first row on.
        dateTheRace();
        if (m_checks.dark && !m_t.race.isEmpty())
            darkHours();
        for (m_source.first(); !m_source.eof(); m_source.next())
            if (!mergeRow())
                return aborted();
        return complete();
    }

private:
    // The race's date starts as the release date of its first row in key order.
    void dateTheRace()
    {
        if (!m_t.programme.findKey({m_place.raceName}))
            return;
        m_t.race.first();
        // A race without rows starts with the date 0.0.
        const double date = m_t.race.hasRow() ? m_t.race.asDateTime("ReleaseDate") : 0.0;
        m_t.programme.edit();
        m_t.programme.setDateTime("RaceDate", date);
        m_t.programme.post();
    }

    void darkHours()
    {
        // The `Vel` index is used for collecting only. Back in primary-key order, the loop below
        // can change night times and velocities without moving rows under its own cursor.
        m_t.race.setIndexName("Vel" + m_place.raceName);
        const NightValues race = collectNightValues(m_t.race);
        m_t.race.setIndexName("");
        const NightValues file = orderedByHour(collectNightValues(m_source));
        if (!nightValuesDiffer(race, file))
            return;
        // The question leaves its answer in `m_answers`, which is why that is read again below. An
        // answer other than `Fed` or `Club` changes neither side.
        if (m_answers.dark() == DarkAnswer::NotAsked)
            m_questions.differingDarkHours(file, race);
        if (m_answers.dark() == DarkAnswer::Fed) {
            // `Fed` leaves the race's present rows alone and only stores the mapping, which
            // `darkForFed` applies to each merged row.
            m_darkFrom = file;
            m_darkTo = race;
        } else if (m_answers.dark() == DarkAnswer::Club) {
            // `Club` works the other way: rows already in the race take the file's values at once,
            // and a changed row gets its velocity worked out again after the post.
            for (m_t.race.first(); !m_t.race.eof(); m_t.race.next()) {
                const std::string night = m_t.race.asString("NightTimeN");
                const std::string changed = replacedNight(night, race, file);
                if (changed == night)
                    continue;
                m_t.race.edit();
                m_t.race.setString("NightTimeN", changed);
                m_t.race.post();
                recompute();
            }
        }
    }

    // False when the user aborted the import.
    bool mergeRow()
    {
        const bool atComb = m_place.level == race::Level::Combine;
        const std::string club = m_source.asString(atComb ? "FedName" : "ClubName");
        m_answers.setImportedClub(club);
        // A skipped row is not written to the race, but the bird steps still run for it, as do the
        // corrections to a race row that already has its key.
        const bool skipped =
            race::isFailedToRingOut(m_source.asString("Letters")) || m_source.asFloat("Velocity") == 0;
        bool again = false;
        if (!skipped) {
            RaceRow row = copiedRow();
            const std::string orgName = m_source.asString("OrgName");
            if (orgName.empty() || orgName.rfind("Label", 0) == 0)
                row["OrgName"] = club;
            // `checkClub` may replace `OrgName`, so it runs before the member check, which is
            // given the row's name and not the file's.
            checkClub(row, club, orgName);
            addNominations();
            if (m_checks.member && !checkMember(row, row.at("OrgName"), true))
                return false;
            if (m_checks.distance)
                again = checkDistance(row);
            checkVariation(row);
            // `darkForFed` stands first in the expression so that it runs even when `again` is
            // already true; the other way round, its change to the row would be lost.
            again = darkForFed(row) || again;
            fill(row);
            // `fill` leaves the race row in edit, so the Sec Frac goes in before the one post.
            race::carrySecFracOver(m_source, m_t.race);
            m_t.race.post();
        }
        // A bird that may not fly ends only its own row, and the import goes on; of the checks
        // here, only the member check can abort.
        if (!birdMayFly())
            return true;
        if (!m_checks.bird)
            registerBird();
        // Puts the race back on this row, since the steps below work on its current row. A skipped
        // source row may have no race row, and then nothing is left to do.
        if (!m_t.race.findKey(key()))
            return true;
        if (again)
            recompute();
        orgNameFromRegister();
        markIfUndated();
        return true;
    }

    RaceRow copiedRow() const
    {
        // The counts survive the copying because `copiedFields` leaves them out. Above club level
        // our organisation's name goes in last, over what the file had in that field.
        RaceRow row = levelCountsOf(m_source, m_place.level);
        for (const auto& field : copiedFields())
            row[field] = m_source.value(field);
        if (m_source.hasField(race::kSecFracField))
            row[race::kSecFracField] = m_source.value(race::kSecFracField);
        if (m_place.level != race::Level::Club)
            row[race::levelField(m_place.level, "Name")] = m_settings.orgName;
        return row;
    }

    // `orgName` is the file's own text, even where the row already took `club` instead. When the
    // two differ, an unknown club takes the replacement name held in the answers without a
    // question.
    void checkClub(RaceRow& row, const std::string& club, const std::string& orgName)
    {
        // A row without a club name has nothing to look up; the register names it later.
        if (club.empty() || m_t.clubs.findKey({club}))
            return;
        if (club != orgName) {
            row["OrgName"] = m_answers.replacementClub();
            return;
        }
        // If "North" was changed to "Northside" on an earlier row, later rows of "North" take
        // "Northside" here and the user is not asked again.
        if (const auto changed = m_changedClubs.find(club); changed != m_changedClubs.end()) {
            row["OrgName"] = changed->second;
            return;
        }
        m_questions.missingClub(club);
        const auto answer = m_answers.clubName();
        if (answer == ClubNameAnswer::AddClub) {
            addClubOnce(m_t.clubs, club);
            // Cleared once used, so that this answer does not stand for the next missing club.
            m_answers.setClubName(std::nullopt);
        } else if (answer == ClubNameAnswer::ChangeName) {
            row["OrgName"] = m_changedClubs[club] = m_answers.replacementClub();
        }
    }

    // Keeps one `Nominations` row per race and name: a name met again in a later source row is
    // edited, not added twice. Rows written here are still dropped if the member check then
    // aborts, as they belong to the unit.
    void addNominations()
    {
        if (m_place.level == race::Level::Club)
            return;
        const int digit = race::organisationNominationLevel(race::levelCode(m_place.level));
        const race::NominationLevel* level = race::nominationLevelByDigit(digit);
        const std::string text = m_source.asString(std::string(level->field));
        for (const auto& entry : race::splitNominationString(text, digit)) {
            if (entry.name.empty())
                continue;
            auto& noms = m_t.nominations;
            if (noms.findKey({m_place.raceName, entry.name})) {
                noms.edit();
            } else {
                noms.append();
                noms.setString("RaceName", m_place.raceName);
                noms.setString("NomName", entry.name);
            }
            noms.setString("NomsLevel", std::string(level->text));
            // Code "3" gives 3 and so the type at index 2. An empty, longer or out-of-range code
            // writes no type, and an edited row keeps the one it had.
            const int code = entry.code.size() == 1 ? entry.code[0] - '0' : 0;
            if (code >= 1 && code <= static_cast<int>(race::kNominationTypes.size()))
                noms.setString("NomsType", std::string(race::kNominationTypes[static_cast<size_t>(code - 1)]));
            noms.post();
        }
    }

    void checkVariation(RaceRow& row)
    {
        if (!m_checks.variation)
            return;
        const double own = m_settings.varLimit, theirs = m_source.asFloat("VarLimit");
        if (own == theirs)
            return;
        // The user is told at most once per merge, yet each row with a different limit is changed.
        // The comparison uses the unrounded limit, while the stored one is rounded: 3.6 is written
        // as 4.
        if (!m_variationNoted) {
            m_variationNoted = true;
            if (!m_answers.variationSeen())
                m_questions.differingVariation({m_source.asString("OrgName"), theirs}, {m_settings.orgName, own});
        }
        row["VarLimit"] = static_cast<std::int64_t>(std::llround(own));
    }

    // "Accept Fed/Union Dark Hours": the merged row takes the race's night value.
    bool darkForFed(RaceRow& row) const
    {
        // Empty unless the user chose `Fed`, so otherwise the file's night value stays.
        if (m_darkFrom.empty())
            return false;
        const std::string night = m_source.asString("NightTimeN");
        const std::string changed = replacedNight(night, m_darkFrom, m_darkTo);
        if (changed == night)
            return false;
        row["NightTimeN"] = changed;
        return true;
    }

    // With the bird check off a bird the register lacks joins it; a failed row's ring never does.
    void registerBird()
    {
        const registers::BirdKey bird{m_source.asString("MemNo"), m_source.asString("Letters"),
                                      m_source.asString("Year"), m_source.asString("RingNo")};
        // A bird already registered is left as it is: its colour, sex and member name are not
        // refreshed from the file.
        if (race::isFailedToRingOut(bird.letters) || registers::isRegistered(m_t.birds, bird))
            return;
        m_t.birds.append();
        m_t.birds.setString("MemNo", bird.memNo);
        m_t.birds.setString("RingNo", bird.ringNo);
        m_t.birds.setString("Letters", bird.letters);
        m_t.birds.setString("Year", bird.year);
        m_t.birds.setString("Colour", m_source.asString("BirdColour"));
        m_t.birds.setString("Sex", m_source.asString("BirdSex"));
        m_t.birds.setString("MemberName", m_source.asString("MemberName"));
        m_t.birds.post();
    }

    // Fills a blank `OrgName` on the stored race row from the member with its `MemNo`; an unknown
    // member leaves it blank.
    void orgNameFromRegister()
    {
        if (!m_t.race.asString("OrgName").empty() || !m_t.members.findKey({m_t.race.asString("MemNo")}))
            return;
        const std::string orgName = m_t.members.asString("OrgName");
        m_t.race.edit();
        m_t.race.setString("OrgName", orgName);
        m_t.race.post();
    }

    // Set together, and only for the `Fed` answer: the file's night values and the race's that
    // replace them.
    NightValues m_darkFrom, m_darkTo;
    std::map<std::string, std::string> m_changedClubs;
    bool m_variationNoted = false;
};

}

RaceImportOutcome mergeRaceFile(store::Table& source, const std::string& file, const RaceImportPlace& place,
                                ImportChecks& checks, ImportAnswers& answers, ImportQuestions& questions)
{
    // The file is judged before `Merge` is built, so a refusal comes before any table is held in a
    // unit. Only the dark-hours answer is reset here; the others stay as the caller passed them.
    if (auto problem = sourceProblem(source, file, place))
        return refusedOutcome(*problem);
    answers.setDark(DarkAnswer::NotAsked);
    return Merge(source, place, checks, answers, questions).run();
}

}
