/*
 * Sums the award tables into ranked summaries and lists the races behind one CRPU entry. Each pass
 * walks an award table in its index order, gathers the result rows in memory and then replaces the
 * contents of a work table (SumBird, USumBird or BirdDetail), returning the title to show. The
 * detail pass repeats the summary's choice of races, so the two have to change together.
 * summaryRows reads a table back as text for display, after the pass that filled it.
 */
#include "award_summaries.h"

#include "award_rules.h"
#include "store/append_rows.h"
#include "store/table.h"

#include <cmath>

namespace schemes {

namespace {

// Consecutive rows of one bird (ring) or one loft (member and club).
std::vector<std::string> entryOf(const store::Table& t, bool loft)
{
    if (loft)
        return {t.asString("Flyer"), t.asString("Clubname")};
    return {t.asString("BandNo"), t.asString("Letters"), t.asString("Year")};
}

struct AwardRow {
    double points, distance;
    std::int64_t flyers;
};

// The rows of each entry in the table's index order, with the entry's first row
// read whole: `take` sees each entry once all its rows are read.
template <class Take>
void walkEntries(const std::string& database, const char* table, const char* index, bool loft, Take take)
{
    // An entry ends where its identity changes, so the index must keep an entry's rows together;
    // rows split apart would be reported as two entries. The head and rows given to `take` are
    // reused for the next entry, so it has to copy what it keeps.
    store::Table award(database, table);
    award.open();
    award.setIndexName(index);
    std::vector<std::string> current;
    SummaryEntry head;
    std::vector<AwardRow> rows;
    for (award.first(); !award.eof(); award.next()) {
        auto entry = entryOf(award, loft);
        // `current` starts with no parts, so the first row opens an entry even when its fields are
        // blank.
        if (entry != current) {
            if (!rows.empty())
                take(head, rows);
            rows.clear();
            current = std::move(entry);
            head.flyer = award.asString("Flyer");
            head.clubName = award.asString("Clubname");
            if (!loft) {
                // The club is not part of a bird's identity, so it can be shortened. A loft's club
                // stays whole, because crpuDetail compares it with the award table.
                head.clubName = head.clubName.substr(0, 25);
                head.bandNo = award.asString("BandNo");
                head.letters = award.asString("Letters");
                head.year = award.asString("Year");
            }
        }
        rows.push_back({award.asFloat("Points"), award.asFloat("Distance"), award.asInteger("Flyers")});
    }
    // No change of identity follows the last entry, so it is handed over here.
    if (!rows.empty())
        take(head, rows);
}

store::FieldValues entryFields(const SummaryEntry& e)
{
    return {{"Flyer", e.flyer}, {"Clubname", e.clubName}, {"BandNo", e.bandNo}, {"Letters", e.letters},
            {"Year", e.year}};
}

// Runs even with no rows, so that an earlier result does not remain in the work table.
void replaceRows(const std::string& database, const char* table, const std::vector<store::FieldValues>& rows)
{
    store::Table t(database, table);
    t.open();
    t.emptyTable();
    store::Transaction unit(t);
    store::appendRows(t, rows);
    unit.commit();
}

// The total is the least distance the full set of counted races must add up to. The bounds, where
// set, ask for one race shorter than `below` and one longer than `above`.
struct DistanceRule {
    const char* key[2];   // bird and loft
    double total;
    double below = 0;     // 0: no race wanted below or above
    double above = 0;
};

// Awards not listed here, such as the short ones, have no distance condition. The names must equal
// the award keys exactly, or the award is summed without its rule.
const DistanceRule distanceRules[] = {
    {{"Old Bird Mid", "Old Loft Mid"}, 1600},
    {{"Old Bird Long", "Old Loft Long"}, 1800},
    {{"Old Bird All", "Old Loft All"}, 2000, 400, 599},
    {{"Young Bird Long", "Young Loft Long"}, 1500},
    {{"Young Bird All", "Young Loft All"}, 1500, 300, 399},
};

const DistanceRule* distanceRule(const AwardKey& key)
{
    for (const DistanceRule& rule : distanceRules)
        if (std::string(key.key) == rule.key[0] || std::string(key.key) == rule.key[1])
            return &rule;
    return nullptr;
}

}

// Takes an average, so the limits fall between whole numbers: 11 is Group2 but 11.5 is Group3.
// crpuSummary averages only races with at least three flyers and so does not get the empty result.
std::string averageGroup(double averageFlyers)
{
    if (averageFlyers > 19)
        return "Group5";
    if (averageFlyers > 15)
        return "Group4";
    if (averageFlyers > 11)
        return "Group3";
    if (averageFlyers > 7)
        return "Group2";
    return averageFlyers > 2 ? "Group1" : "";
}

// The same limits for a single race's whole flyer count, written with a space: 11 is "Group 2", 12
// is "Group 3".
std::string raceGroup(std::int64_t flyers)
{
    if (flyers < 3)
        return "";
    if (flyers <= 7)
        return "Group 1";
    if (flyers <= 11)
        return "Group 2";
    if (flyers <= 15)
        return "Group 3";
    return flyers <= 19 ? "Group 4" : "Group 5";
}

std::string crpuSummary(const std::string& database, const AwardKey& key)
{
    const int most = key.crpuRaces;
    std::vector<store::FieldValues> out;
    walkEntries(database, key.crpuTable, key.crpuIndex, key.loft(),
                [&](const SummaryEntry& head, const std::vector<AwardRow>& rows) {
                    double sum = 0, flyers = 0;
                    int counted = 0;
                    for (const AwardRow& r : rows) {
                        // The first `most` qualifying rows in index order count, so the index
                        // decides which races those are.
                        if (counted == most)
                            break;
                        // Skipped before counting, so a race with too few flyers does not use up a
                        // place. Races with 2, 10 and 12 flyers count as two, averaging 11, hence
                        // Group2.
                        if (r.flyers <= 2)
                            continue;
                        sum += r.points;
                        flyers += static_cast<double>(r.flyers);
                        ++counted;
                    }
                    // An entry with no qualifying race is left out, which also avoids dividing by
                    // zero below.
                    if (counted == 0)
                        return;
                    store::FieldValues row = entryFields(head);
                    const std::string text = fixedText(sum, 2);
                    row.insert(row.end(), {{"Points1", text},
                                           {"Points", roundedTo(sum, 2)},
                                           {"Races", counted},
                                           {"Group", averageGroup(flyers / counted)}});
                    out.push_back(std::move(row));
                });
    replaceRows(database, "SumBird", out);

    store::Table sum(database, "SumBird");
    sum.open();
    sum.setIndexName("SumPoint");
    sum.first();
    // The group comes from the first row in SumPoint order, so the table has to be filled first.
    // With no rows the title starts directly with ": ".
    const std::string leading = sum.hasRow() ? sum.asString("Group") : std::string();
    return leading + key.crpuTitle;
}

std::string uprSummary(const std::string& database, const AwardKey& key)
{
    std::vector<store::FieldValues> out;
    // Without a UPR table nothing is walked, but USumBird is still emptied and the title returned.
    if (key.uprTable) {
        const DistanceRule* rule = distanceRule(key);
        const int most = key.uprRaces;
        const int decimals = key.loft() ? 2 : 3;
        walkEntries(database, key.uprTable, key.uprIndex, key.loft(),
                    [&](const SummaryEntry& head, const std::vector<AwardRow>& rows) {
                        double sum = 0, distance = 0;
                        int counted = 0;
                        bool below = false, above = false;
                        for (const AwardRow& r : rows) {
                            if (counted == most)
                                break;
                            sum += r.points;
                            distance += r.distance;
                            ++counted;
                            // A race taken back still shows the entry flew that far.
                            below = below || (rule && r.distance < rule->below);
                            above = above || (rule && r.distance > rule->above);
                            // The distance includes the race in hand, but the rule is applied only
                            // when that race completes the count. An entry with fewer races is not
                            // held to it.
                            const bool shortOfTotal = rule && distance < rule->total;
                            const bool missesBounds = rule && rule->below > 0 && (!below || !above);
                            // A race that completes the count without meeting the rule is taken
                            // back and the next one tried in its place. For "Old Bird Long" (3
                            // races, total 1800), distances 550, 560, 600 and 700 reach 1710 at
                            // the third, which is removed, and 1810 with the fourth, which stays.
                            // If none fits, the entry keeps one race fewer than the limit.
                            if (counted == most && (shortOfTotal || missesBounds)) {
                                sum -= r.points;
                                distance -= r.distance;
                                --counted;
                            }
                        }
                        // Checked after any race was taken back: "Old Bird Long" needs 2, so an
                        // entry left with two races still counts.
                        if (sum <= 0 || counted < key.uprMinimum)
                            return;
                        store::FieldValues row = entryFields(head);
                        row.insert(row.end(), {{"Points1", fixedText(sum, decimals)},
                                               {"Points", roundedTo(sum, decimals)},
                                               {"Races", counted},
                                               {"Distance1", fixedText(distance, decimals)},
                                               {"Distance", static_cast<std::int64_t>(std::llround(distance))}});
                        out.push_back(std::move(row));
                    });
    }
    replaceRows(database, "USumBird", out);
    return key.uprTitle();
}

std::string crpuDetail(const std::string& database, const AwardKey& key, const SummaryEntry& entry)
{
    const bool loft = key.loft();
    // The parts must be in the same order as entryOf returns them, since the two lists are
    // compared whole.
    const std::vector<std::string> wanted =
        loft ? std::vector<std::string>{entry.flyer, entry.clubName}
             : std::vector<std::string>{entry.bandNo, entry.letters, entry.year};
    std::vector<store::FieldValues> out;
    store::Table award(database, key.crpuTable);
    award.open();
    award.setIndexName(key.crpuIndex);
    // Stopping at the summary's race count keeps later races, which it did not add up, out of the
    // detail. The entry must therefore carry the count from that summary.
    for (award.first(); !award.eof() && static_cast<std::int64_t>(out.size()) < entry.races; award.next()) {
        const std::int64_t flyers = award.asInteger("Flyers");
        // The rows the summary counted: those of races with more than two flyers.
        if (entryOf(award, loft) != wanted || flyers <= 2)
            continue;
        const double points = award.asFloat("Points");
        out.push_back({{"RaceName", award.asString("RaceName")},
                       {"RaceDate", award.value("RaceDate")},
                       {"Distance", award.asFloat("Distance")},
                       {"Flyers", flyers},
                       {"Birds", award.value("Birds")},
                       {"Position", award.value("Position")},
                       {"Points1", fixedText(points, 2)},
                       {"Points", roundedTo(points, 2)},
                       {"Group", raceGroup(flyers)}});
    }
    replaceRows(database, "BirdDetail", out);
    const std::string total = "   Total Points: " + entry.points;
    if (loft)
        return entry.flyer + "  " + entry.clubName + total;
    return entry.year + "  " + entry.letters + "  " + entry.bandNo + total;
}

std::vector<std::vector<std::string>> summaryRows(const std::string& database, const std::string& table,
                                                  const std::string& index, const std::vector<std::string>& fields,
                                                  std::int64_t limit)
{
    store::Table t(database, table);
    t.open();
    t.setIndexName(index);
    // One row is made per record, whatever the limit. With 5 records and a limit of 3, the last
    // two rows stay as empty strings, so the length of the result gives the number of records and
    // not the number filled.
    std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(t.recordCount()),
                                               std::vector<std::string>(fields.size()));
    std::size_t at = 0;
    for (t.first(); !t.eof() && at < rows.size() && static_cast<std::int64_t>(at) < limit; t.next(), ++at)
        for (std::size_t f = 0; f < fields.size(); ++f)
            rows[at][f] = t.asString(fields[f]);
    return rows;
}

}
