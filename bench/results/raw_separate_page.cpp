/*
 * Builds a club's separate result page straight on SQLite files, one file per table, and writes it
 * to RaceTemp. createTables has to run first, as buildPage expects the tables and the race file to
 * exist. buildPage gathers the rows in memory, first the progressive and normal pools, then the
 * plain nominations, then the two kinds of averages, and replaces the sheet in one transaction
 * before it reads the caption values. The averages pass through NominationTemp1, which SQL uses to
 * rank them. A build also changes the progressive balances, so resetBalances is needed between
 * runs that should start alike.
 */
#include "raw_separate_page.h"

#include "raw_sql.h"

#include "catalogue/catalogue_entry.h"
#include "catalogue/race_file.h"
#include "race/failed_to_ring_out.h"
#include "race/nomination_level.h"
#include "race/nomination_string.h"
#include "results/nomination_sections.h"
#include "results/pool_sections.h"
#include "results/race_result_report.h"
#include "results/result_sheet.h"
#include "results/result_text.h"
#include "store/money.h"
#include "store/text_format.h"

#include <QString>

#include <array>
#include <filesystem>

namespace bench {

namespace {

constexpr race::Level kLevel = race::Level::Club;

// The order is a contract with birdOf, which reads by column number. Position comes last, at 19,
// and is read only by the pool walk in buildPage.
const char* const birdColumns =
    "\"MemNo\", \"MemberName\", \"Group\", \"Letters\", \"Year\", \"RingNo\", \"Distance\", \"Velocity\", "
    "\"BirdColour\", \"BirdSex\", \"BirdsShipped\", \"ClockVar\", \"BirdClockTime\", \"ReleaseDateTime\", "
    "\"OrgName\", \"FedName\", \"ClubName\", \"DivName\", \"CombName\", \"Position\"";
// Index of the first column a query appends after birdColumns, so it has to grow with that list.
constexpr int kAfterBird = 20;

// Reads columns 0 to 18 of a row selected with birdColumns and leaves Position to the caller. A
// null BirdsShipped or ClockVar becomes 0.
results::SheetBird birdOf(const Statement& st)
{
    results::SheetBird b;
    b.memNo = st.text(0);
    b.memberName = st.text(1);
    b.group = st.text(2);
    b.letters = st.text(3);
    b.year = st.text(4);
    b.ringNo = st.text(5);
    b.distance = st.real(6);
    b.velocity = st.real(7);
    b.colour = st.text(8);
    b.sex = st.text(9);
    b.birdsShipped = st.integerOrNone(10).value_or(0);
    b.clockVar = st.integerOrNone(11).value_or(0);
    b.birdClockTime = st.real(12);
    b.releaseDateTime = st.real(13);
    b.club = st.text(14);
    b.federation = st.text(15);
    b.clubName = st.text(16);
    b.division = st.text(17);
    b.combine = st.text(18);
    return b;
}

struct NomBird {
    results::SheetBird bird;
    // Nomination names split by level: index 0 holds those from ClubNom, 1 DivNom, 2 FedNom, 3
    // CombNom.
    std::array<std::vector<std::string>, 4> entries;
    // Counts repeats too, so a bird entered twice in one nomination gives 2. The digit must be 1
    // to 4, as it indexes the array unchecked.
    int count(const std::string& name, int digit) const
    {
        int found = 0;
        for (const std::string& e : entries[static_cast<std::size_t>(digit - 1)])
            found += e == name ? 1 : 0;
        return found;
    }
};

// The order text is pasted into the SQL as it stands, so it must be a valid ORDER BY list. Callers
// depend on it: velocity order gives the places, member order keeps a member's birds together.
std::vector<NomBird> readNomBirds(RawFile& race, const char* order)
{
    Statement walk(race.db(), std::string("SELECT ") + birdColumns +
                                  ", \"ClubNom\", \"DivNom\", \"FedNom\", \"CombNom\" FROM data ORDER BY " + order);
    std::vector<NomBird> birds;
    while (walk.row()) {
        NomBird b{birdOf(walk), {}};
        // The nomination columns are selected in digit order, so digit 1 reads column 20 and digit
        // 4 column 23.
        for (int digit = 1; digit <= 4; ++digit)
            for (race::NominationEntry& e : race::splitNominationString(walk.text(kAfterBird + digit - 1), digit))
                b.entries[static_cast<std::size_t>(digit - 1)].push_back(std::move(e.name));
        birds.push_back(std::move(b));
    }
    return birds;
}

struct Nomination {
    std::string name, type;
    int digit = 0;
    store::Money total = 0;
    // Percent of the total for places 1 to 6, stored at place - 1.
    std::array<std::int64_t, 6> percentages{};
};

// Matches the stored type text exactly; any other text, an empty one included, counts as Plain.
results::NominationKind kindOf(const Nomination& n)
{
    if (n.type == "Average 1st 2 birds Clocked")
        return results::NominationKind::ClockedAverage;
    if (n.type == "Average 1st 2 birds Nominated")
        return results::NominationKind::NominatedAverage;
    return results::NominationKind::Plain;
}

// A club's payout of place k: currency, halves to even.
std::pair<std::string, double> payoutOf(const Nomination& n, std::int64_t place)
{
    // Places past the sixth have no percentage and fall to 0, which gives the zero payout below.
    // With a total of 200 and 30 percent for first place, place 1 is paid 60.
    const std::int64_t percent = place >= 1 && place <= 6 ? n.percentages[static_cast<std::size_t>(place - 1)] : 0;
    if (percent <= 0)
        return {"0.00", 0};
    const store::Money amount = store::scaledMoney(n.total, percent, 100);
    return {store::moneyText(amount, 2), results::payoutValue(store::moneyAsDouble(amount))};
}

// Variants with bareZero show a zero velocity as a plain 0 instead of sending it through the
// velocity format.
std::string velocityOrZero(double velocity, const results::NominationRowVariant& v)
{
    return v.bareZero && velocity == 0 ? std::string("0") : results::velocityText(velocity);
}

store::FieldValues nominationRow(const results::SheetBird& b, std::int64_t place,
                                 const std::pair<std::string, double>& payout, const results::NominationRowVariant& v)
{
    // The name is cut before the payout text is put in front, so the payout doesn't use up any of
    // nameChars.
    const std::string name = results::firstCharacters(b.memberName, v.nameChars);
    store::FieldValues row{
        {"MemNo", b.memNo},
        {"MemberName", v.payoutInName ? payout.first + " " + name : name},
        {"Group", b.group},
        {"Letters", results::firstCharacters(b.letters, v.letterChars)},
        {"Year", b.year},
        {"RingNo", b.ringNo},
        {"Distance", v.bareZero && b.distance == 0 ? std::string("0") : results::distanceText(b.distance)},
        {"Position", place},
        {"ClubEfficient", payout.second},
        {"BirdColour", v.trimColour ? QString::fromStdString(b.colour).trimmed().toStdString() : b.colour},
        {"BirdSex", b.sex},
        {"BirdsShipped", b.birdsShipped},
        {"ClockVar", results::clockVarText(b.clockVar)},
        {"BirdClockTime", b.birdClockTime},
        {"Velocity", velocityOrZero(b.velocity, v)},
    };
    results::addReleaseAndClubs(row, b, v.releaseDateTime, v.orgChars, v.fedChars);
    return row;
}

// The sheet's rows, a prepared insert per set of fields.
class SheetWriter {
public:
    // Keeps a reference, so the sheet's file must outlive the writer.
    explicit SheetWriter(RawFile& sheet) : m_sheet(sheet) {}
    void add(const store::FieldValues& row)
    {
        // The key is the field names in row order. Heading rows and the various payout rows differ
        // in their fields, so each shape gets its own INSERT, prepared once and then reused.
        std::string key;
        for (const auto& field : row)
            key += field.first + ";";
        auto& st = m_inserts[key];
        if (!st) {
            std::string fields, marks;
            for (const auto& field : row) {
                fields += (fields.empty() ? "" : ", ") + quoted(field.first);
                marks += marks.empty() ? "?" : ", ?";
            }
            st = std::make_unique<Statement>(m_sheet.db(), "INSERT INTO data (" + fields + ") VALUES (" + marks + ")");
        }
        // A reused statement has already been stepped for an earlier row, and SQLite refuses new
        // bindings until it is reset.
        st->reset();
        // SQLite numbers parameters from 1. Values go in by position, which fits because the key
        // fixes the order of the fields.
        int at = 1;
        for (const auto& field : row)
            st->bind(at++, field.second);
        st->run();
        ++m_rows;
    }
    std::int64_t rows() const { return m_rows; }

private:
    RawFile& m_sheet;
    std::map<std::string, std::unique_ptr<Statement>> m_inserts;
    std::int64_t m_rows = 0;
};

}

RawSeparatePage::RawSeparatePage(std::string folder) : m_folder(std::move(folder))
{
    std::filesystem::create_directories(m_folder);
}

// Opens a table's file on first use and keeps it. The object sits behind a pointer, so references
// that buildPage holds stay good while further tables are opened.
RawFile& RawSeparatePage::file(const std::string& table)
{
    auto& f = m_files[table];
    if (!f)
        f = std::make_unique<RawFile>(m_folder + "/" + table + ".db");
    return *f;
}

void RawSeparatePage::createTables(const std::string& race,
                                   const std::map<std::string, std::vector<store::FieldValues>>& rows)
{
    // The catalogue entry is dereferenced at once, so each name in this list has to exist in the
    // catalogue.
    for (const char* table : {"FixList", "RaceMap1", "ClubProgPools1", "ClubNormalPools1", "Nominations",
                              "NominationTemp1", "RaceTemp"})
        file(table).create(catalogue::findCatalogueEntry(table)->layoutAt(kLevel));
    file(race).create(catalogue::raceFileDef(race, kLevel));
    // Runs after all creates. Keys should be tables created above, since file() would otherwise
    // just open a new file without a layout.
    for (const auto& [table, tableRows] : rows)
        file(table).insert(tableRows);
}

// Rowid order is the order in which buildPage inserted the rows, so the lines follow the page from
// top to bottom.
std::vector<std::string> RawSeparatePage::sheetLines()
{
    Statement walk(file("RaceTemp").db(),
                   "SELECT \"MemberName\", \"Position\", \"Velocity\", \"ClubEfficient\" FROM data ORDER BY rowid");
    std::vector<std::string> lines;
    while (walk.row())
        lines.push_back(walk.text(0) + "|" + walk.text(1) + "|" + walk.text(2) + "|" +
                        (walk.isNull(3) ? std::string() : store::formatFloat(walk.real(3))));
    return lines;
}

// Sets the balance on all rows, whatever their race. buildPage posts new balances, so without this
// a second build would pay from what the first one left.
void RawSeparatePage::resetBalances(store::Money balance)
{
    Statement(file("ClubProgPools1").db(), "UPDATE data SET \"PayoutBal\" = ?").query({balance});
}

std::int64_t RawSeparatePage::buildPage(const std::string& raceName)
{
    RawFile& race = file(raceName);
    std::vector<store::FieldValues> rows;

    // Pools: the race file in velocity order with the club's entries.
    std::vector<results::PoolBird> birds;
    {
        // The order matters for the money: entries are paid and places counted in the sequence of
        // this walk, fastest bird first.
        Statement walk(race.db(), std::string("SELECT ") + birdColumns + ", \"ClubNom\" FROM data ORDER BY "
                                                                          "\"Velocity\" DESC");
        while (walk.row()) {
            results::PoolBird b{birdOf(walk), walk.integerOrNone(19).value_or(0), {}};
            for (race::NominationEntry& e : race::splitNominationString(walk.text(kAfterBird), 1))
                b.entries.push_back(std::move(e.name));
            birds.push_back(std::move(b));
        }
    }
    {
        RawFile& pools = file("ClubProgPools1");
        Statement stakesOf(pools.db(), "SELECT rowid, \"PoolAmount\", \"Payout\", \"PayoutBal\", \"PrizeMoney\" "
                                       "FROM data WHERE \"RaceName\" = ? ORDER BY \"RaceName\", \"PoolAmount\"");
        std::vector<results::ProgressiveStake> stakes;
        // Runs parallel to stakes, so that index i finds the row to post a balance back to.
        std::vector<std::int64_t> rowids;
        store::Money remaining = 0;
        // query already steps to the first row, so the loop handles that row before it asks for
        // the next.
        bool more = stakesOf.query({raceName});
        for (; more; more = stakesOf.row()) {
            stakes.push_back({stakesOf.integer(1), stakesOf.integer(2), stakesOf.integer(3), false});
            rowids.push_back(stakesOf.integer(0));
            // One sum over the race's stakes, not one per stake: prize money of 100 and 50 gives
            // 150.
            remaining += stakesOf.integer(4);
        }
        if (!stakes.empty()) {
            const results::PoolRowLayout& layout =
                results::poolRowLayout(results::PoolReport::ClubSeparatePage, results::PoolKind::Progressive);
            rows.push_back({{"MemberName", std::string(results::progressivePoolsHeading)}});
            for (const results::PoolBird& bird : birds)
                for (const std::string& entry : bird.entries) {
                    // True unless the entry starts with PP. What follows is the stake, so PP5 is
                    // an entry at 5; text that doesn't parse as money is skipped.
                    if (entry.rfind("PP", 0) != 0)
                        continue;
                    const auto stake = store::parseMoney(entry.substr(2));
                    if (!stake)
                        continue;
                    // Only an amount that equals one of this race's pool amounts takes part. The
                    // parsed money is compared, not the text.
                    bool offered = false;
                    for (const results::ProgressiveStake& s : stakes)
                        offered = offered || s.poolAmount == *stake;
                    if (!offered)
                        continue;
                    // The same stakes and sum go into each call, so the outcome can depend on the
                    // entries before it. The row is added even when nothing was won, with the
                    // bird's stored position as its place.
                    const store::Money won = results::payProgressiveEntry(stakes, *stake, remaining);
                    rows.push_back(results::poolPayoutRow(bird, bird.position, won, layout));
                }
            // Balances are written back once all entries are paid, and only for stakes marked as
            // touched.
            Statement post(pools.db(), "UPDATE data SET \"PayoutBal\" = ? WHERE rowid = ?");
            for (std::size_t i = 0; i < stakes.size(); ++i)
                if (stakes[i].touched)
                    post.query({stakes[i].balance, rowids[i]});
        }
    }
    {
        Statement poolsOf(file("ClubNormalPools1").db(),
                          "SELECT \"Name\", \"Total\", \"P1st\", \"P2nd\", \"P3rd\", \"P4th\", \"P5th\", \"P6th\", "
                          "\"P7th\", \"P8th\", \"P9th\", \"P10th\" FROM data WHERE \"RaceName\" = ? "
                          "ORDER BY \"RaceName\", \"Name\"");
        const results::PoolRowLayout& layout =
            results::poolRowLayout(results::PoolReport::ClubSeparatePage, results::PoolKind::Normal);
        bool more = poolsOf.query({raceName});
        for (; more; more = poolsOf.row()) {
            const std::string name = poolsOf.text(0);
            const store::Money total = poolsOf.integerOrNone(1).value_or(0);
            std::vector<std::int64_t> percentages;
            for (int i = 0; i < 10; ++i)
                percentages.push_back(poolsOf.integerOrNone(2 + i).value_or(0));
            rows.push_back({{"MemberName", results::normalPoolHeading(name)}});
            // Counts entries, not birds, and starts again for each pool. If the fastest bird holds
            // the entry twice and the next bird once, they take places 1, 2 and 3.
            std::int64_t place = 0;
            const std::string entryName = "NP" + name;
            for (const results::PoolBird& bird : birds)
                for (const std::string& entry : bird.entries)
                    if (entry == entryName) {
                        ++place;
                        const std::int64_t cents = results::normalPoolCents(total, percentages, place);
                        // Turns cents into money units. Multiplying first avoids losing cents to
                        // integer division; were the scale 10000, 250 cents would become 25000.
                        rows.push_back(results::poolPayoutRow(bird, place, cents * store::moneyScale / 100, layout));
                    }
        }
    }

    // Nominations of every level, as a club page prints them.
    std::vector<Nomination> nominations;
    {
        Statement nomsOf(file("Nominations").db(),
                         "SELECT \"NomName\", \"NomsType\", \"NomsLevel\", \"Total\", \"P1st\", \"P2nd\", \"P3rd\", "
                         "\"P4th\", \"P5th\", \"P6th\" FROM data WHERE \"RaceName\" = ? ORDER BY \"RaceName\", "
                         "\"NomName\"");
        bool more = nomsOf.query({raceName});
        for (; more; more = nomsOf.row()) {
            // A nomination whose level text isn't recognised is left off the page, since without a
            // digit there is no column to look its entries up in.
            const auto* level = race::nominationLevelByText(nomsOf.text(2));
            if (!level)
                continue;
            Nomination n{nomsOf.text(0), nomsOf.text(1), level->digit, nomsOf.integerOrNone(3).value_or(0), {}};
            for (std::size_t i = 0; i < 6; ++i)
                n.percentages[i] = nomsOf.integerOrNone(4 + static_cast<int>(i)).value_or(0);
            nominations.push_back(std::move(n));
        }
    }
    using results::NominationKind;
    // Only club level, digit 1, gets the first set of variants; the other three levels share the
    // second. The written return type keeps this a reference instead of a copy.
    const auto variant = [](const Nomination& n, NominationKind kind) -> const results::NominationRowVariant& {
        return results::nominationVariant(results::NominationReport::ClubSeparatePage, n.digit == 1, kind);
    };
    if (!nominations.empty()) {
        const std::vector<NomBird> byVelocity = readNomBirds(race, "\"Velocity\" DESC");
        for (const Nomination& n : nominations) {
            if (kindOf(n) != NominationKind::Plain)
                continue;
            rows.push_back({{"MemberName", results::nominationHeading(n.name)}});
            std::int64_t place = 0;
            // As with the pools, each repeated entry takes a place of its own and can earn its own
            // payout.
            for (const NomBird& b : byVelocity)
                for (int t = b.count(n.name, n.digit); t > 0; --t) {
                    ++place;
                    rows.push_back(nominationRow(b.bird, place, payoutOf(n, place), variant(n, NominationKind::Plain)));
                }
        }
        std::vector<NomBird> byMember;
        RawFile& temp = file("NominationTemp1");
        Statement add(temp.db(), "INSERT INTO data (\"MemNo\", \"MemberName\", \"Velocity\", \"OrgName\") "
                                 "VALUES (?, ?, ?, ?)");
        Statement ranked(temp.db(), "SELECT \"MemNo\", \"MemberName\", \"Velocity\", \"OrgName\" FROM data "
                                    "ORDER BY \"Velocity\" DESC");
        // Nominated averages are printed before clocked ones, and within each kind the nominations
        // keep their name order.
        for (const NominationKind kind : {NominationKind::NominatedAverage, NominationKind::ClockedAverage})
            for (const Nomination& n : nominations) {
                if (kindOf(n) != kind)
                    continue;
                // Read only once an average nomination turns up. Members must be adjacent for the
                // grouping below, and velocity order within a member makes the first two counted
                // birds the fastest.
                if (byMember.empty())
                    byMember = readNomBirds(race, "\"MemNo\" DESC, \"Velocity\" DESC");
                rows.push_back({{"MemberName", results::nominationHeading(n.name)}});
                const bool nominated = kind == NominationKind::NominatedAverage;
                // One transaction for all members of this nomination, instead of a commit per
                // insert.
                temp.exec("BEGIN");
                for (std::size_t i = 0; i < byMember.size();) {
                    std::size_t end = i;
                    while (end < byMember.size() && byMember[end].bird.memNo == byMember[i].bird.memNo)
                        ++end;
                    int counted = 0;
                    double sum = 0;
                    store::Money sumMoney = 0;
                    std::string name, org;
                    for (std::size_t r = i; r < end; ++r) {
                        const results::SheetBird& b = byMember[r].bird;
                        // A nominated average counts a bird once per matching entry; a clocked one
                        // counts each bird once unless its letters mark it as failed to ring out.
                        const int times =
                            nominated ? byMember[r].count(n.name, n.digit) : (race::isFailedToRingOut(b.letters) ? 0 : 1);
                        // Stops at two counts per member. A fastest bird entered twice fills both
                        // by itself, and the member's second bird is then ignored.
                        for (int t = 0; t < times && counted < 2; ++t, ++counted) {
                            sum += b.velocity;
                            sumMoney += store::moneyFromDouble(b.velocity);
                            name = b.memberName;
                            org = b.club;
                        }
                    }
                    // Taken before i moves on, because byMember[end] is the next member or past
                    // the end. Moving i here also lets the continue below go on to the next group.
                    const std::string memNo = byMember[i].bird.memNo;
                    i = end;
                    // A nominated average needs a sum above zero, while a clocked one needs only a
                    // counted bird, so a member with zero velocity can still be ranked there.
                    if (nominated ? sum <= 0 : counted == 0)
                        continue;
                    // The sum is halved whatever the count: 1200 and 1100 give 1150, and a lone
                    // 1200 gives 600.
                    add.query({memNo, name, store::moneyAsDouble(store::scaledMoney(sumMoney, 1, 2)), org});
                }
                temp.exec("COMMIT");
                const results::NominationRowVariant& v = variant(n, kind);
                std::int64_t place = 0;
                // The statement was run to its end for the previous nomination and has to be reset
                // before it can read the new averages.
                ranked.reset();
                while (ranked.row()) {
                    const auto payout = payoutOf(n, ++place);
                    const double velocity = ranked.real(2);
                    store::FieldValues row{{"MemNo", ranked.text(0)},
                                           {"MemberName", results::firstCharacters(ranked.text(1), v.nameChars)},
                                           {"Position", place},
                                           {"ClubEfficient", payout.second},
                                           {"Velocity", velocityOrZero(velocity, v)}};
                    // A negative orgChars means the variant has no OrgName, so the field is left
                    // out and the row uses a different INSERT.
                    if (v.orgChars >= 0)
                        row.emplace_back("OrgName", results::firstCharacters(ranked.text(3), v.orgChars));
                    rows.push_back(std::move(row));
                }
                // Has to follow the ranking walk. Rows left behind would be ranked again under the
                // next nomination.
                temp.exec("DELETE FROM data");
            }
    }

    // The sheet in one unit.
    RawFile& sheetFile = file("RaceTemp");
    // Takes the write lock up front. The delete and the inserts commit together, so another
    // connection sees the old page or the new one, not a half-filled sheet.
    sheetFile.exec("BEGIN IMMEDIATE");
    sheetFile.exec("DELETE FROM data");
    SheetWriter sheet(sheetFile);
    for (const store::FieldValues& row : rows)
        sheet.add(row);
    sheetFile.exec("COMMIT");

    // The captions.
    results::ReportCaptions c;
    Statement fixed(file("FixList").db(), "SELECT \"OrgName\", \"RaceSec\", \"SecTel\" FROM data ORDER BY rowid LIMIT 1");
    if (fixed.row()) {
        c.organisation = fixed.text(0);
        c.secretary = fixed.text(1);
        c.telephone = fixed.text(2);
    }
    Statement programme(file("RaceMap1").db(), "SELECT \"Members\", \"Pigeons\", \"Weather\", \"Wind\" FROM data "
                                               "WHERE \"RaceName\" = ? ORDER BY \"RaceName\", \"RaceType\" LIMIT 1");
    if (programme.query({raceName})) {
        c.members = programme.text(0);
        c.birds = programme.text(1);
        c.releaseWeather = programme.text(2);
        c.arrivalWeather = programme.text(3);
    }
    // The release date and time come from the fastest bird's row. A null in either leaves that
    // caption as it was, and so does a race without birds.
    Statement first(race.db(), "SELECT \"ReleaseDate\", \"ReleaseTime\" FROM data ORDER BY \"Velocity\" DESC LIMIT 1");
    if (first.row()) {
        if (!first.isNull(0))
            c.raceDate = store::formatDate(first.real(0));
        if (!first.isNull(1))
            c.releaseTime = store::formatTime(first.real(1));
    }
    // Counts headings as well as payout rows.
    return sheet.rows();
}

}
