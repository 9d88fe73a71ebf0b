/*
 * Turns the bird rows of a source table into rows of named values and writes those to a race, in
 * two passes over the table. The first pass collects the clock rows, then builds one PreparedRow
 * for each bird row, and stops with a refusal text at the first value it cannot read. The second
 * pass walks the table again and pairs the n-th bird row with the n-th prepared one, so both
 * passes must meet the same rows in the same order. Helpers throw RowProblem with field and
 * reason; the passes add file and row number.
 */
#include "earlier_race_merge.h"

#include "earlier_edition_import.h"
#include "import_rows.h"
#include "race/nomination_string.h"
#include "race_import_run.h"
#include "store/table.h"
#include "store/text_format.h"

#include <QString>

#include <cmath>
#include <optional>

namespace exchange {

namespace {

// One row of the file seen as a clock row.
struct ClockRow {
    std::string wed4;
    std::int64_t enddag = 0, klokdag = 0;
    std::string beguur, begmin, enduur, endmin, losuur, losmin, naguur, nagmin;
};

std::string trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

// A whole number worked with rather than copied: a blank one, never entered,
// counts 0 (a day number no rule uses, an hour or minute of 0).
std::int64_t wholeNumber(const store::Table& source, const char* field)
{
    const store::Value n = earlierNumber(source, field, true);
    return std::holds_alternative<std::int64_t>(n) ? std::get<std::int64_t>(n) : 0;
}

// The file's clock rows (those with a `Wed4`), or the refusal of one whose day
// numbers cannot be read.
std::optional<std::string> readClockRows(store::Table& source, const std::string& file, std::vector<ClockRow>& rows)
{
    // Counts skipped rows too, so a refusal names the row's place in the whole table, starting at
    // 1.
    int row = 1;
    for (source.first(); !source.eof(); source.next(), ++row) {
        ClockRow c;
        c.wed4 = trimmed(source.asString("Wed4"));
        if (c.wed4.empty())
            continue;
        try {
            c.enddag = wholeNumber(source, "Enddag");
            c.klokdag = wholeNumber(source, "Klokdag");
        } catch (const RowProblem& p) {
            return refusalText(file, row, p.field, p.why);
        }
        // The times stay text here and are only read when a bird matches the row. A bad time in a
        // clock row that no bird uses therefore refuses nothing, while a bad day number does.
        for (auto [text, field] : {std::pair{&c.beguur, "Beguur"}, {&c.begmin, "Begmin"}, {&c.enduur, "Enduur"},
                                   {&c.endmin, "Endmin"}, {&c.losuur, "Losuur"}, {&c.losmin, "Losmin"},
                                   {&c.naguur, "Naguur"}, {&c.nagmin, "Nagmin"}})
            *text = trimmed(source.asString(field));
        rows.push_back(std::move(c));
    }
    return std::nullopt;
}

// The time of day of an hour and a minute text.
double timeOf(const std::string& hour, const std::string& minute, const char* field)
{
    const auto t = store::parseTime(hour + ":" + minute + ":00");
    // Times are fractions of a day, 0.75 for 18:00, so 1.0 or more would spill into the next day.
    if (!t || *t >= 1.0)
        throw RowProblem{field, "\"" + hour + ":" + minute + "\" is not a time"};
    return *t;
}

// The bird's clock time from its hour, minute and second numbers.
double clockTime(const store::Table& source)
{
    const auto part = [&](const char* field, std::int64_t limit) {
        const std::int64_t n = wholeNumber(source, field);
        // The limit itself is refused: hour 23 passes, 24 does not. The check also makes the cast
        // to int lossless.
        if (n < 0 || n >= limit)
            throw RowProblem{field, std::to_string(n) + " is out of range"};
        return static_cast<int>(n);
    };
    return store::encodeTime(part("Kuur", 24), part("KMin", 60), part("KSek", 60));
}

// Applies one matching clock row to the bird's values; `day` is its `Datum`.
void applyClockRow(RaceRow& row, const ClockRow& c, double day, double bird)
{
    // Enddag 4 gives n = 2: the clock starts three days before the bird's day and stops one day
    // after it. With a number outside 2 to 5 both values stay as they were and the four time texts
    // are not read.
    if (c.enddag >= 2 && c.enddag <= 5) {
        static constexpr double stopDays[] = {0, 0, 1, 2};
        const auto n = static_cast<size_t>(c.enddag - 2);
        row["StartClockDateTime"] =
            day - static_cast<double>(c.enddag - 1) + timeOf(c.beguur, c.begmin, "Beguur");
        row["EndClockDateTime"] = day + stopDays[n] + timeOf(c.enduur, c.endmin, "Enduur");
        // Needed for a Klokdag outside 2 to 5, where the block below does not set the bird's time.
        if (c.enddag == 5)
            row["BirdClockTime"] = bird;
    }
    if (c.klokdag >= 2 && c.klokdag <= 5) {
        // Klokdag 2 and 3 both mean the day itself. Klokdag 4 with day 100 and bird 0.75 gives the
        // date 101 and the combined value 101.75.
        static constexpr double clockDays[] = {0, 0, 1, 2};
        const double date = day + clockDays[static_cast<size_t>(c.klokdag - 2)];
        row["BirdClockDate"] = date;
        row["BirdClockDateTime"] = date + bird;
        row["BirdClockTime"] = bird;
    }
    // Release and night times are read whatever the two day numbers are, so an unreadable one
    // refuses the file even when neither block above applied.
    const double release = timeOf(c.losuur, c.losmin, "Losuur");
    row["ReleaseDateTime"] = day + release;
    row["ReleaseTime"] = release;
    row["ReleaseDate"] = day;
    row["NightTimeN"] = store::formatTime(timeOf(c.naguur, c.nagmin, "Naguur"));
}

// What the first pass keeps of a bird row until the second pass writes it.
struct PreparedRow {
    RaceRow row;
    bool clocked = false;   // a clock row matched
};

// Call prepare first and run only when it returned nothing: run takes one entry of m_rows for each
// bird row it meets.
class EarlierMerge : RaceImportRun {
public:
    EarlierMerge(store::Table& source, const RaceImportPlace& place, std::string nominations, ImportChecks& checks,
                 ImportAnswers& answers, ImportQuestions& questions)
        : RaceImportRun(source, registers::RaceRowLayout::EarlierEdition, place, checks, answers, questions),
          m_nominations(std::move(nominations))
    {
    }

    // The refusal of a row that cannot be read, before anything is written.
    std::optional<std::string> prepare(const std::string& file)
    {
        // Collected in full before any bird row is prepared, because a clock row may stand after
        // the birds that use it.
        std::vector<ClockRow> clocks;
        if (auto problem = readClockRows(m_source, file, clocks))
            return problem;
        int rowNumber = 1;
        for (m_source.first(); !m_source.eof(); m_source.next(), ++rowNumber) {
            if (!isBirdRow())
                continue;
            try {
                m_rows.push_back(prepared(clocks));
            } catch (const RowProblem& p) {
                return refusalText(file, rowNumber, p.field, p.why);
            }
        }
        return std::nullopt;
    }

    RaceImportOutcome run()
    {
        size_t i = 0;
        for (m_source.first(); !m_source.eof(); m_source.next()) {
            if (!isBirdRow())
                continue;
            // Moves on for each bird row, also for one the loop leaves early below, which keeps
            // the pairing with prepare's order.
            PreparedRow& p = m_rows[i++];
            const store::Value club = p.row["ClubName"];
            // A failed member check ends the whole run, not just this row; rows posted earlier
            // have already gone through.
            if (m_checks.member && !checkMember(p.row, club, false))
                return aborted();
            // The result is kept until the row has been posted and found again by its key, since
            // recompute comes after both.
            const bool again = m_checks.distance && checkDistance(p.row);
            fill(p.row);
            m_t.race.post();
            if (!birdMayFly() || !m_t.race.findKey(key()))
                continue;
            if (again)
                recompute();
            if (p.clocked)
                markIfUndated();
        }
        return complete();
    }

private:
    // Tests another field than the clock rows do, so a row with both LidNo and Wed4 serves as
    // both.
    bool isBirdRow() const { return !trimmed(m_source.asString("LidNo")).empty(); }

    PreparedRow prepared(const std::vector<ClockRow>& clocks) const
    {
        const auto text = [&](const char* field) { return store::Value(m_source.asString(field)); };
        // Hands on what earlierNumber gives, without the 0 that wholeNumber puts in for a blank.
        const auto number = [&](const char* field, bool whole) { return earlierNumber(m_source, field, whole); };
        PreparedRow p;
        RaceRow& row = p.row;
        row = {{"MemNo", text("LidNo")},           {"Letters", text("Letters")},
               {"Year", text("Jaar")},             {"RingNo", text("RingNo")},
               {"Velocity", number("DSpoed", false)}, {"ClubName", text("KlubNaam")},
               {"MemberName", text("Naam")},       {"Distance", number("Afstand", false)},
               {"ClockVar", number("WerkVar", true)}, {"Position", number("KPosisie", true)},
               {"ClubMembers", number("KLede", true)}, {"ClubPigeons", number("KDuiwe", true)},
               {"ClubEfficient", number("Koden", false)}, {"CatagoryA", text("Kategorie")},
               {"CatagoryB", text("KategorieB")},  {"Province", m_settings.province},
               {"VarLimit", static_cast<std::int64_t>(std::llround(m_settings.varLimit))}};
        // Above club level the level's name comes from the settings, and the file's club goes into
        // OrgName as well as ClubName.
        if (m_place.level != race::Level::Club) {
            row[race::levelField(m_place.level, "Name")] = m_settings.orgName;
            row["OrgName"] = text("KlubNaam");
            if (!m_nominations.empty())
                row[race::levelField(m_place.level, "Nom")] = m_nominations;
        }
        const std::string code = trimmed(m_source.asString("KlokKode"));
        bool read = false;
        double day = 0, bird = 0;
        for (const auto& c : clocks) {
            // Both sides are trimmed, so padding does not matter, but upper and lower case do.
            if (c.wed4 != code || code.empty())
                continue;
            // Read at the first match only: a bird without a clock row is not refused for a bad
            // clock time, and several matches share one reading. The floor drops any time part of
            // the date, 36000.4 becoming 36000.
            if (!read) {
                day = std::floor(m_source.asDateTime("Datum"));
                bird = clockTime(m_source);
                read = true;
            }
            // Every matching row is applied in table order. A later one overwrites the release and
            // night times, but its day numbers may leave an earlier row's start, end or clock
            // values standing.
            applyClockRow(row, c, day, bird);
            p.clocked = true;
        }
        return p;
    }

    std::string m_nominations;
    std::vector<PreparedRow> m_rows;
};

// The boxes' entries as one string of the importing level; the level's length
// message when it would not fit its field.
std::optional<std::string> boxesString(const std::vector<std::string>& boxes, race::Level level, std::string& out)
{
    // Boxes "A", blank and " B " give "A#1B#1". At club level the result is emptied, so no
    // nominations are added.
    out.clear();
    for (const auto& box : boxes)
        if (!trimmed(box).empty())
            out += trimmed(box) + "#1";
    if (level == race::Level::Club || out.empty()) {
        out.clear();
        return std::nullopt;
    }
    race::NominationStrings strings;
    // The level number counts from 1 and the strings from 0. Only this level's string is filled
    // before the length check.
    strings[static_cast<size_t>(race::organisationNominationLevel(race::levelCode(level)) - 1)] = out;
    if (const race::NominationLevel* overlong = race::overlongNominationString(strings))
        return std::string(overlong->lengthMessage);
    return std::nullopt;
}

}

const std::vector<std::string>& earlierRaceFields()
{
    static const std::vector<std::string> fields{
        "LidNo",   "Letters", "Jaar",   "RingNo", "DSpoed", "KlubNaam", "Naam",   "Afstand", "WerkVar",
        "KPosisie", "KLede",  "KDuiwe", "Koden",  "Kategorie", "KategorieB", "KlokKode", "Datum", "Kuur",
        "KMin",    "KSek",    "Wed4",   "Enddag", "Beguur", "Begmin",   "Enduur", "Endmin",  "Klokdag",
        "Losuur",  "Losmin",  "Naguur", "Nagmin"};
    return fields;
}

RaceImportOutcome mergeEarlierRaceFile(store::Table& source, const std::string& file, const RaceImportPlace& place,
                                       const std::vector<std::string>& nominationBoxes, ImportChecks& checks,
                                       ImportAnswers& answers, ImportQuestions& questions)
{
    // The field check comes first because the later steps read fields by name. Everything that can
    // refuse the file stands before run, which does the writing.
    if (auto problem = missingFieldProblem(source, file, earlierRaceFields()))
        return refusedOutcome(*problem);
    std::string nominations;
    if (auto problem = boxesString(nominationBoxes, place.level, nominations))
        return refusedOutcome(*problem);
    EarlierMerge merge(source, place, nominations, checks, answers, questions);
    if (auto problem = merge.prepare(file))
        return refusedOutcome(*problem);
    return merge.run();
}

}
