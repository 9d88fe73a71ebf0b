/*
 * Builds the rows of the nomination sections in one growing list. The race's nominations are
 * filtered by the levels the report prints, and each is matched by name to the birds' entries of
 * the same level. Plain nominations walk the birds in velocity order, so the order of reading
 * gives the places. The two average kinds need the birds in member order instead: they are grouped
 * into one average per member and ranked by the index of a work table. The report, not the level,
 * decides whether money and averages are computed in store::Money or in double.
 */
#include "nomination_sections.h"

#include "catalogue/race_file.h"
#include "race/failed_to_ring_out.h"
#include "race/nomination_level.h"
#include "race/nomination_string.h"
#include "result_sheet.h"
#include "result_text.h"
#include "sheet_bird.h"
#include "store/money.h"
#include "store/table.h"
#include "store/text_format.h"

#include <QString>

#include <algorithm>
#include <array>
#include <optional>

namespace results {

namespace {

// Compared whole and with case against `NomsType`; any other text there makes the nomination a
// plain one.
constexpr const char* averageNominated = "Average 1st 2 birds Nominated";
constexpr const char* averageClocked = "Average 1st 2 birds Clocked";

using Variant = NominationRowVariant;
// [report][club level?][kind: plain, nominated average, clocked average]
constexpr Variant kVariants[4][2][3] = {
    // club result: the club's own nominations carry the payout in the name
    {{{false, 0, 0, false, true, true, -1, -1}, {false, 20, 0, false, true, false, -1, -1},
      {false, 0, 0, false, true, false, -1, -1}},
     {{true, 20, 8, true, true, true, -1, -1}, {false, 20, 0, false, true, false, -1, -1},
      {false, 20, 0, false, false, false, -1, -1}}},
    // result above a club: its own level only
    {{{true, 19, 8, true, true, true, 12, 12}, {false, 19, 0, false, true, false, 12, -1},
      {false, 19, 0, false, true, false, 12, -1}},
     {{true, 19, 8, true, true, true, 12, 12}, {false, 19, 0, false, true, false, 12, -1},
      {false, 19, 0, false, true, false, 12, -1}}},
    // club separate page
    {{{false, 0, 0, false, false, true, -1, -1}, {false, 20, 0, false, false, false, -1, -1},
      {false, 0, 0, false, false, false, -1, -1}},
     {{true, 0, 0, false, false, true, -1, -1}, {false, 0, 0, false, false, false, -1, -1},
      {false, 0, 0, false, false, false, -1, -1}}},
    // separate page above a club
    {{{true, 0, 0, false, false, false, 12, -1}, {false, 0, 0, false, false, false, 12, -1},
      {false, 0, 0, false, false, false, 12, -1}},
     {{true, 0, 0, false, false, false, 12, -1}, {false, 0, 0, false, false, false, 12, -1},
      {false, 0, 0, false, false, false, 12, -1}}},
};

bool isClubReport(NominationReport report)
{
    return report == NominationReport::ClubResult || report == NominationReport::ClubSeparatePage;
}

// One row of `Nominations`. percentages[0] belongs to place 1, and a null percentage is held as 0,
// which pays nothing.
struct Nomination {
    std::string name, type;
    int digit = 0;                     // the level's digit; its bird field holds the entries
    store::Money total = 0;
    std::array<std::int64_t, 6> percentages{};
};

struct Bird {
    SheetBird bird;
    std::array<std::vector<std::string>, 4> entries;   // names, by level digit 1..4
    // A name repeated in the bird's string counts each time, and callers turn each count into a
    // place or a share of an average. Only entries of the nomination's own level are looked at, so
    // the same name at another level does not match. The digit must be 1 to 4, as it is used as an
    // index without a test.
    int count(const Nomination& n) const
    {
        int found = 0;
        for (const std::string& e : entries[static_cast<std::size_t>(n.digit - 1)])
            found += e == n.name ? 1 : 0;
        return found;
    }
};

// The index sets the order of the result, and the callers depend on it: velocity order for the
// places of plain nominations, member order for the grouping in memberAverages.
std::vector<Bird> readBirds(const std::string& database, const std::string& raceName, const std::string& index)
{
    store::Table raceFile(database, raceName);
    raceFile.setIndexName(index);
    raceFile.open();
    std::vector<Bird> birds;
    for (raceFile.first(); !raceFile.eof(); raceFile.next()) {
        Bird b{sheetBird(raceFile), {}};
        // All four levels are split whatever the report prints, so the entries can be looked up by
        // the digit of any nomination.
        for (int digit = 1; digit <= 4; ++digit) {
            const auto* level = race::nominationLevelByDigit(digit);
            for (race::NominationEntry& e :
                 race::splitNominationString(raceFile.asString(std::string(level->field)), digit))
                b.entries[static_cast<std::size_t>(digit - 1)].push_back(std::move(e.name));
        }
        birds.push_back(std::move(b));
    }
    return birds;
}

std::vector<Nomination> readNominations(const std::string& database, const std::string& raceName,
                                        const std::vector<int>& printed)
{
    static const char* const percentFields[] = {"P1st", "P2nd", "P3rd", "P4th", "P5th", "P6th"};
    store::Table table(database, "Nominations");
    table.open();
    std::vector<Nomination> out;
    if (!table.findKey({raceName}))
        return out;
    // Stops at the first row of another race, so it relies on the rows of one race standing
    // together. The table's order becomes the order of the sections within a kind.
    for (; !table.eof() && table.asString("RaceName") == raceName; table.next()) {
        const auto* level = race::nominationLevelByText(table.asString("NomsLevel"));
        // A level text that is not known drops the nomination, just as a level the report does not
        // print.
        if (!level || std::find(printed.begin(), printed.end(), level->digit) == printed.end())
            continue;
        Nomination n{table.asString("NomName"), table.asString("NomsType"), level->digit, table.asMoney("Total"), {}};
        for (std::size_t i = 0; i < 6; ++i)
            n.percentages[i] = table.isNull(percentFields[i]) ? 0 : table.asInteger(percentFields[i]);
        out.push_back(std::move(n));
    }
    return out;
}

NominationKind kindOf(const Nomination& n)
{
    if (n.type == averageClocked)
        return NominationKind::ClockedAverage;
    if (n.type == averageNominated)
        return NominationKind::NominatedAverage;
    return NominationKind::Plain;
}

// Place k's payout as the report keeps it: currency at a club, a real above it.
struct Payout {
    std::string text;
    double value = 0;
};
// Places outside 1 to 6 and percentages of 0 or less pay nothing. With a `Total` of 250.00 and 30
// percent for place 2, that place gets 75.00.
Payout payoutOf(const Nomination& n, std::int64_t place, bool club)
{
    const std::int64_t percent = place >= 1 && place <= 6 ? n.percentages[static_cast<std::size_t>(place - 1)] : 0;
    if (percent <= 0)
        return {"0.00", 0};
    // The two branches round at different steps, one in store::Money and one in double, so merging
    // them could change a printed cent.
    if (club) {
        const store::Money amount = store::scaledMoney(n.total, percent, 100);
        return {store::moneyText(amount, 2), payoutValue(store::moneyAsDouble(amount))};
    }
    const double amount = store::moneyAsDouble(n.total) * static_cast<double>(percent) / 100.0;
    return {store::formatFixed(amount, 2), payoutValue(amount)};
}

std::string velocityOrZero(double velocity, const Variant& v)
{
    return v.bareZero && velocity == 0 ? std::string("0") : velocityText(velocity);
}

// `place` is the place within the nomination, not the race position. The payout's value goes into
// each row, its text only where the variant puts it before the name; nameChars then limits the
// name alone, and the payout text comes on top of that width.
store::FieldValues birdRow(const SheetBird& b, std::int64_t place, const Payout& payout, const Variant& v)
{
    const std::string name = firstCharacters(b.memberName, v.nameChars);
    store::FieldValues row{
        {"MemNo", b.memNo},
        {"MemberName", v.payoutInName ? payout.text + " " + name : name},
        {"Group", b.group},
        {"Letters", firstCharacters(b.letters, v.letterChars)},
        {"Year", b.year},
        {"RingNo", b.ringNo},
        {"Distance", v.bareZero && b.distance == 0 ? std::string("0") : distanceText(b.distance)},
        {"Position", place},
        {"ClubEfficient", payout.value},
        {"BirdColour", v.trimColour ? QString::fromStdString(b.colour).trimmed().toStdString() : b.colour},
        {"BirdSex", b.sex},
        {"BirdsShipped", b.birdsShipped},
        {"ClockVar", clockVarText(b.clockVar)},
        {"BirdClockTime", b.birdClockTime},
        {"Velocity", velocityOrZero(b.velocity, v)},
    };
    addReleaseAndClubs(row, b, v.releaseDateTime, v.orgChars, v.fedChars);
    return row;
}

struct MemberAverage {
    std::string memNo, memberName, orgName;
    double velocity = 0;
};

// One entry per member of the race file read in member order, where a member's
// rows stand together, fastest first.
std::vector<MemberAverage> memberAverages(const std::vector<Bird>& byMember, const Nomination& n, bool club)
{
    std::vector<MemberAverage> out;
    const bool nominated = kindOf(n) == NominationKind::NominatedAverage;
    // Each turn handles one member's run of rows, from i up to end. With rows in any other order a
    // member would be split into several runs and listed more than once.
    for (std::size_t i = 0; i < byMember.size();) {
        std::size_t end = i;
        while (end < byMember.size() && byMember[end].bird.memNo == byMember[i].bird.memNo)
            ++end;
        int counted = 0;
        double sum = 0;
        store::Money sumMoney = 0;   // a club adds each velocity to four decimals
        MemberAverage m{byMember[i].bird.memNo, {}, {}, 0};
        for (std::size_t r = i; r < end; ++r) {
            const SheetBird& b = byMember[r].bird;
            // A nominated average counts a bird once per entry in this nomination. A clocked
            // average ignores entries and counts each bird once, unless its letters mark it as
            // failed to ring out.
            const int times = nominated ? byMember[r].count(n) : (race::isFailedToRingOut(b.letters) ? 0 : 1);
            // At most two counts per member, taken in the order of the run. A bird entered twice
            // can fill both: a velocity of 1200 then gives 2400 / 2 = 1200, while entered once and
            // alone it gives 600.
            for (int t = 0; t < times && counted < 2; ++t, ++counted) {
                sum += b.velocity;
                sumMoney += store::moneyFromDouble(b.velocity);
                // The last bird counted gives the name and the club. A member who is listed has at
                // least one counted bird, so both are set by then.
                m.memberName = b.memberName;
                m.orgName = b.club;
            }
        }
        i = end;
        // Halved whatever the count: one bird gives half its velocity.
        const bool listed = nominated ? sum > 0 : counted > 0;
        // Entered birds that all have velocity 0 do not list their member in a nominated average.
        // In a clocked one a single counted bird is enough, even at velocity 0.
        if (!listed)
            continue;
        m.velocity = club ? store::moneyAsDouble(store::scaledMoney(sumMoney, 1, 2)) : sum / 2;
        out.push_back(std::move(m));
    }
    return out;
}

// The averages ranked through `NominationTemp1` by "NomiDex", then the table emptied.
void listAverages(const std::string& database, const std::vector<MemberAverage>& averages, const Nomination& n,
                  bool club, const Variant& v, std::vector<store::FieldValues>& rows)
{
    // The work table has to be empty here, since rows left in it would be ranked among these. Each
    // call therefore empties it at its end, before the next nomination uses it.
    store::Table temp(database, "NominationTemp1");
    temp.open();
    for (const MemberAverage& m : averages)
        store::appendRows(temp, {{{"MemNo", m.memNo},
                                  {"MemberName", m.memberName},
                                  {"Velocity", m.velocity},
                                  {"OrgName", m.orgName}}});
    // A second table object reads the same rows through the index, which puts them in ranking
    // order.
    store::Table ranked(database, "NominationTemp1");
    ranked.setIndexName("NomiDex");
    ranked.open();
    std::int64_t place = 0;
    for (ranked.first(); !ranked.eof(); ranked.next()) {
        // Places simply count the rows, so equal averages get successive places, each with its own
        // payout.
        const Payout payout = payoutOf(n, ++place, club);
        const double velocity = ranked.asFloat("Velocity");
        // An average belongs to a member, not to a bird, so ring, colour and clock fields are left
        // out. The payout appears only as a value here; payoutInName is not consulted.
        store::FieldValues row{{"MemNo", ranked.asString("MemNo")},
                               {"MemberName", firstCharacters(ranked.asString("MemberName"), v.nameChars)},
                               {"Position", place},
                               {"ClubEfficient", payout.value},
                               {"Velocity", velocityOrZero(velocity, v)}};
        if (v.orgChars >= 0)
            row.emplace_back("OrgName", firstCharacters(ranked.asString("OrgName"), v.orgChars));
        rows.push_back(std::move(row));
    }
    ranked.close();
    temp.emptyTable();
}

}

// The enumerator values serve as indexes, so a change to the order of either enum must be made in
// kVariants as well.
const NominationRowVariant& nominationVariant(NominationReport report, bool clubLevel, NominationKind kind)
{
    return kVariants[static_cast<int>(report)][clubLevel ? 1 : 0][static_cast<int>(kind)];
}

std::vector<int> printedNominationLevels(NominationReport report, race::Level level)
{
    if (isClubReport(report))
        return {1, 2, 3, 4};
    // The digit is the enumerator's value plus one: a level of value 2 prints digit 3 alone.
    return {static_cast<int>(level) + 1};
}

std::vector<store::FieldValues> nominationSections(const std::string& database, const std::string& raceName,
                                                   race::Level level, NominationReport report)
{
    const bool club = isClubReport(report);
    const std::vector<Nomination> nominations =
        readNominations(database, raceName, printedNominationLevels(report, level));
    std::vector<store::FieldValues> rows;
    // Without nominations the race file is not read.
    if (nominations.empty())
        return rows;

    const auto indexes = catalogue::raceIndexNames(raceName);
    const std::vector<Bird> byVelocity = readBirds(database, raceName, indexes.velocity);
    for (const Nomination& n : nominations) {
        if (kindOf(n) != NominationKind::Plain)
            continue;
        const Variant& v = nominationVariant(report, n.digit == 1, NominationKind::Plain);
        // The heading is written even when no bird is entered and no row follows it.
        rows.push_back({{"MemberName", nominationHeading(n.name)}});
        std::int64_t place = 0;
        for (const Bird& b : byVelocity)
            for (int t = b.count(n); t > 0; --t) {
                ++place;
                rows.push_back(birdRow(b.bird, place, payoutOf(n, place, club), v));
            }
    }

    // Read at the first average nomination and kept for the later ones, so a race with only plain
    // nominations reads its birds once.
    std::optional<std::vector<Bird>> byMember;
    // The kind is the outer loop so that all nominated averages come before the first clocked one,
    // whatever their order in the table.
    for (const NominationKind kind : {NominationKind::NominatedAverage, NominationKind::ClockedAverage})
        for (const Nomination& n : nominations) {
            if (kindOf(n) != kind)
                continue;
            if (!byMember)
                byMember = readBirds(database, raceName, indexes.member);
            rows.push_back({{"MemberName", nominationHeading(n.name)}});
            listAverages(database, memberAverages(*byMember, n, club), n, club,
                         nominationVariant(report, n.digit == 1, kind), rows);
        }
    return rows;
}

}
