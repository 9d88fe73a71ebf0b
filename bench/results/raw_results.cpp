/*
 * Builds a race and then produces its result sheet with plain SQL on seven database files.
 * createRace fills the tables and must run before runReport. The report marks birds over the
 * member limit in the race file, reads the board and the remaining lofts while those marks stand,
 * numbers the race anew and writes the sheet from the rows held in memory. The sort table is used
 * twice in between, first to rank each member's board birds and then to order the lofts.
 */
#include "raw_results.h"

#include "catalogue/catalogue_entry.h"
#include "catalogue/race_file.h"
#include "race/failed_to_ring_out.h"
#include "race/positions.h"
#include "raw_sql.h"
#include "results/nomination_abbreviation.h"
#include "results/result_text.h"
#include "results/to_win.h"

#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace bench {

namespace {

using Key = std::tuple<std::string, std::string, std::string, std::string>;

store::TableDef layout(const char* table, race::Level level)
{
    return catalogue::findCatalogueEntry(table)->layoutAt(level);
}

// The fields of a race row the board and the lofts read, in this order.
constexpr const char* birdColumns
    = "MemNo, Letters, Year, RingNo, MemberName, Velocity, Distance, ClockVar, BirdClockTime, BirdClockDate, "
      "ReleaseDate, NightTimeN, StartClockDateTime, EndClockDateTime, SpesPosition, Position, OrgName, FedName, "
      "DivNom, CombNom, ClubNom, FedNom, BirdsShipped, BirdColour, BirdSex, \"Group\"";

// Holds a race row after its cursor has moved on, since the sheet is written long after the walks
// that read the birds.
struct RawBird {
    Key key;
    std::string memberName, orgName, fedName, colour, sex, group, nom;
    double velocity, distance, clockTime;
    std::int64_t clockVar, spes, position, shipped;
    results::Arrival arrival;
};

// The column numbers follow the order of birdColumns; a field inserted in that list shifts every
// number behind it.
RawBird readBird(Statement& st, race::Level level)
{
    RawBird b;
    b.key = {st.text(0), st.text(1), st.text(2), st.text(3)};
    b.memberName = st.text(4);
    b.velocity = st.real(5);
    b.distance = st.real(6);
    b.clockVar = st.integer(7);
    b.clockTime = st.real(8);
    // The arrival takes its values in its own order: start and end of the clock come from columns
    // 12 and 13, ahead of the bird's clock time and date from 8 and 9.
    b.arrival = {b.clockVar, st.real(12), st.real(13), b.clockTime, st.real(9), st.real(10), st.text(11)};
    b.spes = st.integer(14);
    b.position = st.integer(15);
    b.orgName = st.text(16);
    b.fedName = st.text(17);
    // A club sheet passes the club, division, federation and combine nominations in that order;
    // other levels pass only the combine's.
    const std::vector<std::string> noms
        = level == race::Level::Club ? std::vector<std::string>{st.text(20), st.text(18), st.text(21), st.text(19)}
                                     : std::vector<std::string>{st.text(19)};
    b.nom = results::nominationAbbreviation(noms, level == race::Level::Club);
    b.shipped = st.integer(22);
    b.colour = st.text(23);
    b.sex = st.text(24);
    b.group = st.text(25);
    return b;
}

constexpr const char* sheetColumns
    = "MemNo, Letters, Year, RingNo, MemberName, \"Group\", Distance, Position, BirdColour, BirdSex, BirdsShipped, "
      "ClockVar, BirdClockTime, Velocity, OrgName, FedName, NightTimeN, StateNom";

// The parameters follow sheetColumns, so toWin lands in `NightTimeN` and nom in `StateNom`. Texts
// are cut by bytes: letters to 8, the member's name to 19, organisation and federation to 10. The
// caller chooses position and shipped because they are not always the bird's own values.
void insertSheetRow(Statement& st, const RawBird& b, std::int64_t position, const std::string& toWin,
                    const std::string& nom, std::int64_t shipped)
{
    st.reset();
    st.bind(1, std::get<0>(b.key)).bind(2, std::get<1>(b.key).substr(0, 8)).bind(3, std::get<2>(b.key));
    st.bind(4, std::get<3>(b.key)).bind(5, b.memberName.substr(0, 19)).bind(6, b.group);
    st.bind(7, results::distanceText(b.distance)).bind(8, position).bind(9, results::boardColour(b.colour));
    st.bind(10, b.sex).bind(11, shipped).bind(12, results::clockVarText(b.clockVar)).bind(13, b.clockTime);
    st.bind(14, results::velocityText(b.velocity)).bind(15, b.orgName.substr(0, 10)).bind(16, b.fedName.substr(0, 10));
    st.bind(17, toWin).bind(18, nom);
    st.run();
}

}

RawResults::RawResults(const std::string& folder, const ResultShape& shape) : m_shape(shape)
{
    const auto file = [&](const std::string& name) { return std::make_unique<RawFile>(folder + "/" + name + ".db"); };
    m_race = file(kResultRace);
    m_sheet = file("RaceTemp");
    m_sort = file("RaceTemp1");
    m_members = file("MembersList1");
    m_schemes = file("SchemeRegister");
    m_count = file("Skoon3");
    m_fixed = file("FixList");
}

RawResults::~RawResults() = default;

// Fills the tables from the generated members and birds of the shape, then gives each bird that
// did ring out its race position, which the report later uses to judge the lofts.
void RawResults::createRace()
{
    m_race->create(catalogue::raceFileDef(kResultRace, m_shape.level));
    for (auto [f, t] : {std::pair{m_sheet.get(), "RaceTemp"}, {m_sort.get(), "RaceTemp1"},
                        {m_members.get(), "MembersList1"}, {m_schemes.get(), "SchemeRegister"},
                        {m_count.get(), "Skoon3"}, {m_fixed.get(), "FixList"}})
        f->create(layout(t, m_shape.level));
    m_fixed->insert({{{"OrgName", "Bench"}, {"VarLimit", 2.0}}});
    m_schemes->insert({{{"SchemeName", "MemberLimit"},
                        {"MemberLimit", std::int64_t{kDayLimit}},
                        {"NightLimit", std::int64_t{kNightLimit}}}});
    std::vector<std::vector<std::pair<std::string, store::Value>>> members;
    for (const auto& m : resultMembers(m_shape))
        members.push_back({{"MemNo", m.memNo}, {"OrgName", m.orgName}});
    m_members->insert(members);
    std::vector<std::vector<std::pair<std::string, store::Value>>> rows;
    for (const auto& b : resultBirds(m_shape))
        rows.push_back({{"MemNo", b.memNo},          {"Letters", b.letters},
                        {"Year", b.year},            {"RingNo", b.ringNo},
                        {"MemberName", b.memberName}, {"OrgName", b.orgName},
                        {"FedName", b.fedName},      {"Velocity", b.velocity},
                        {"Distance", b.distance},    {"ClockVar", b.clockVar},
                        {"BirdClockTime", b.clockTime}, {"NightTimeN", b.nightTime},
                        {"DivNom", b.divNom},        {"CombNom", b.divNom},
                        {"BirdsShipped", std::int64_t{kBirdsPerMember}},
                        {"ReleaseDate", 46174.0},    {"BirdClockDate", 46174.0}});
    m_race->insert(rows);
    // Race positions in velocity order, failed rows without one.
    m_race->exec("BEGIN");
    {
        // Position is not part of the walk's order, so writing it does not disturb the walk.
        Statement walk(m_race->db(), "SELECT rowid, Letters FROM data ORDER BY Velocity DESC");
        Statement set(m_race->db(), "UPDATE data SET Position = ? WHERE rowid = ?");
        std::int64_t place = 0;
        while (walk.row())
            if (!race::isFailedToRingOut(walk.text(1)))
                set.bind(1, ++place).bind(2, walk.integer(0)).run();
    }
    m_race->exec("COMMIT");
}

// Needs two walks, because any row can make the race an overnight one and the limit is known only
// after the last. The first walk also clears the places of an earlier run. Without a limit row
// nothing is changed.
void RawResults::applyLimits()
{
    Statement limits(m_schemes->db(), "SELECT MemberLimit, NightLimit FROM data WHERE SchemeName = ?");
    if (!limits.query({std::string("MemberLimit")}))
        return;
    const std::int64_t day = limits.integer(0);
    const std::int64_t night = limits.integer(1);
    sqlite3* db = m_race->db();
    Statement set(db, "UPDATE data SET SpesPosition = ? WHERE rowid = ?");
    bool overnight = false;
    m_race->exec("BEGIN");
    {
        Statement walk(db, "SELECT rowid, NightTimeN, SpesPosition FROM data ORDER BY MemNo DESC, Velocity DESC");
        while (walk.row()) {
            const std::string n = walk.text(1);
            overnight = overnight || (!n.empty() && n != "00:00:00");
            // NULL is tested separately because SQLite reads it as the integer 0; a NULL place is
            // thus written as 0 too.
            if (walk.isNull(2) || walk.integer(2) != 0)
                set.bind(1, 0).bind(2, walk.integer(0)).run();
        }
    }
    m_race->exec("COMMIT");
    // A night limit of 99 or 1000 counts as none. With day 6 and night 3, an overnight race gets
    // 3, but with night 99 it stays at 6.
    const std::int64_t limit = overnight && night != 99 && night != 1000 ? night : day;
    m_race->exec("BEGIN");
    {
        Statement walk(db, "SELECT rowid, MemNo, SpesPosition FROM data ORDER BY MemNo DESC, Velocity DESC");
        std::string member;
        std::int64_t k = 0;
        while (walk.row()) {
            const std::string memNo = walk.text(1);
            // Counts a member's birds from 0, fastest first. With limit 3 the birds at k 0, 1 and
            // 2 stay and those from k 3 on are marked.
            k = memNo == member ? k + 1 : 0;
            member = memNo;
            if (k >= limit && walk.integer(2) != race::excludedPosition)
                set.bind(1, race::excludedPosition).bind(2, walk.integer(0)).run();
        }
    }
    m_race->exec("COMMIT");
}

// Loads the members into a map so that the race is walked once with no query per row. If a member
// number occurs twice the first row read wins, and a bird whose member is not listed keeps its
// club.
void RawResults::takeMembersClubs()
{
    std::map<std::string, std::string> clubs;
    Statement members(m_members->db(), "SELECT MemNo, OrgName FROM data");
    while (members.row())
        clubs.emplace(members.text(0), members.text(1));
    m_race->exec("BEGIN");
    {
        Statement walk(m_race->db(), "SELECT rowid, MemNo, OrgName FROM data");
        Statement set(m_race->db(), "UPDATE data SET OrgName = ? WHERE rowid = ?");
        while (walk.row()) {
            const auto found = clubs.find(walk.text(1));
            if (found != clubs.end() && found->second != walk.text(2))
                set.bind(1, found->second).bind(2, walk.integer(0)).run();
        }
    }
    m_race->exec("COMMIT");
}

// The steps depend on their order: limits before the board, clubs before any bird is read, and the
// closing numbering after both the board and the lofts, because it overwrites the marks they test.
void RawResults::runReport()
{
    const race::Level level = m_shape.level;
    const std::int64_t places = m_shape.places;
    applyLimits();
    // This transaction stays open until the end of the report, so the old sheet is replaced by the
    // new one in a single commit. The other files commit on their own along the way.
    m_sheet->exec("BEGIN");
    m_sheet->exec("DELETE FROM data");
    m_sort->exec("DELETE FROM data");
    Statement varLimit(m_fixed->db(), "SELECT VarLimit FROM data");
    // Without a row in the table the allowance is 0.
    const double allowance = varLimit.row() ? varLimit.real(0) : 0;
    m_count->exec("DELETE FROM data");
    Statement(m_count->db(), "INSERT INTO data (Nommer) VALUES (?)").bind(1, places).run();
    // Runs before the board is read, because readBird takes the club's name from the race row.
    if (level != race::Level::Club)
        takeMembersClubs();

    // The board.
    sqlite3* race = m_race->db();
    // board and toWin are filled side by side: entry n of one belongs to entry n of the other.
    std::vector<RawBird> board;
    std::set<std::string> onBoard;
    results::ToWinReference reference;
    std::vector<std::string> toWin;
    Statement addSort(m_sort->db(),
                      "INSERT INTO data (MemNo, Letters, Year, RingNo, Velocity1) VALUES (?, ?, ?, ?, ?)");
    m_sort->exec("BEGIN");
    {
        Statement walk(race, std::string("SELECT ") + birdColumns + " FROM data ORDER BY Velocity DESC");
        std::int64_t counter = 1;
        // The counter is tested before the next row is fetched, so the walk stops as soon as the
        // places are used up.
        while (counter <= places && walk.row()) {
            RawBird b = readBird(walk, level);
            if (race::isFailedToRingOut(std::get<1>(b.key)) || b.velocity == 0)
                continue;
            const bool excluded = b.spes == race::excludedPosition;
            // At club level an excluded bird uses no place; at other levels it uses one without
            // being shown. With 3 places and the second bird excluded, a club board has birds 1, 3
            // and 4, any other board birds 1 and 3.
            if (excluded && level == race::Level::Club)
                continue;
            // The first bird that takes a place is the reference for all to-win times, even if it
            // is excluded at a higher level and never shown.
            if (counter == 1)
                reference = {b.distance, results::correctedMinutes(b.arrival, allowance)};
            ++counter;
            if (excluded)
                continue;
            const double w = results::correctedMinutes(b.arrival, allowance);
            toWin.push_back(results::toWinText(results::toWinMinutes(reference, b.distance, b.velocity, w)));
            addSort.reset();
            addSort.bind(1, std::get<0>(b.key)).bind(2, std::get<1>(b.key)).bind(3, std::get<2>(b.key));
            addSort.bind(4, std::get<3>(b.key)).bind(5, b.velocity).run();
            onBoard.insert(std::get<0>(b.key));
            // Moved last, since the statements above still read the bird's key.
            board.push_back(std::move(b));
        }
    }
    m_sort->exec("COMMIT");
    std::map<Key, std::int64_t> ranks;
    {
        Statement walk(m_sort->db(), "SELECT MemNo, Letters, Year, RingNo FROM data ORDER BY MemNo DESC, "
                                     "Velocity1 DESC, RingNo DESC, Letters DESC, Year DESC");
        std::string member;
        std::int64_t rank = 0;
        while (walk.row()) {
            const Key key{walk.text(0), walk.text(1), walk.text(2), walk.text(3)};
            // The rank starts at 1 for each member and rises with the slower birds. Those past 32
            // get no entry and later show their shipped count.
            rank = std::get<0>(key) == member ? rank + 1 : 1;
            member = std::get<0>(key);
            if (rank <= 32)
                ranks.emplace(key, rank);
        }
    }

    // The lofts that did not make the board.
    m_sort->exec("DELETE FROM data");
    std::map<Key, RawBird> lofts;
    m_sort->exec("BEGIN");
    {
        Statement members(m_members->db(), "SELECT MemNo FROM data ORDER BY MemNo");
        Statement fastest(race, std::string("SELECT ") + birdColumns
                                    + " FROM data WHERE MemNo = ? ORDER BY MemNo DESC, Velocity DESC LIMIT 1");
        while (members.row()) {
            const std::string memNo = members.text(0);
            // Passes over members who already have a bird on the board, and those with no bird in
            // the race.
            if (onBoard.count(memNo) || !fastest.query({memNo}))
                continue;
            RawBird b = readBird(fastest, level);
            // Only the member's fastest bird is considered. If it fails one of these tests the
            // loft is left out; no slower bird takes its place.
            if (b.position <= places || b.spes == race::excludedPosition
                || race::isFailedToRingOut(std::get<1>(b.key)) || b.velocity <= 0)
                continue;
            addSort.reset();
            addSort.bind(1, std::get<0>(b.key)).bind(2, std::get<1>(b.key)).bind(3, std::get<2>(b.key));
            addSort.bind(4, std::get<3>(b.key)).bind(5, b.velocity).run();
            // The key is copied into the map's pair before the bird itself is moved into it.
            lofts.emplace(b.key, std::move(b));
        }
    }
    m_sort->exec("COMMIT");
    // The map is ordered by member and ring, so the order by velocity has to come from the sort
    // table and be kept apart.
    std::vector<Key> loftsOrder;
    {
        Statement walk(m_sort->db(), "SELECT MemNo, Letters, Year, RingNo FROM data ORDER BY Velocity1 DESC, "
                                     "RingNo DESC, Letters DESC, Year DESC");
        while (walk.row())
            loftsOrder.push_back({walk.text(0), walk.text(1), walk.text(2), walk.text(3)});
    }

    // The closing numbering.
    m_race->exec("BEGIN");
    {
        // Numbers the excluded birds too, which removes their marks. Birds that failed to ring out
        // are passed over and use no number.
        Statement walk(race, "SELECT rowid, Letters, SpesPosition FROM data ORDER BY Velocity DESC");
        Statement set(race, "UPDATE data SET SpesPosition = ? WHERE rowid = ?");
        std::int64_t place = 0;
        while (walk.row()) {
            if (race::isFailedToRingOut(walk.text(1)))
                continue;
            if (walk.isNull(2) || walk.integer(2) != ++place)
                set.bind(1, place).bind(2, walk.integer(0)).run();
        }
    }
    m_race->exec("COMMIT");

    // The sheet, in its one unit.
    {
        Statement add(m_sheet->db(), std::string("INSERT INTO data (") + sheetColumns
                                         + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (std::size_t n = 0; n < board.size(); ++n) {
            const RawBird& b = board[n];
            const auto rank = ranks.find(b.key);
            // A member's second and later birds on the board show their rank in the shipped
            // column. With 12 shipped and three birds on the board, the rows show 12, 2 and 3. The
            // first bird shows its rank 1 only on a club sheet when nothing was shipped.
            const bool showsRank = rank != ranks.end()
                                   && (rank->second > 1 || (level == race::Level::Club && b.shipped == 0));
            // The position is the row's place on the board, counted from 1, and not the race
            // position.
            insertSheetRow(add, b, static_cast<std::int64_t>(n + 1), toWin[n], b.nom,
                           showsRank ? rank->second : b.shipped);
        }
        Statement heading(m_sheet->db(), "INSERT INTO data (MemberName) VALUES (?)");
        // Written even when no loft follows.
        heading.bind(1, std::string("LOFTS THAT DID NOT MAKE THE BOARD")).run();
        for (const Key& key : loftsOrder) {
            const RawBird& b = lofts.at(key);
            // These rows carry the bird's race position and leave to-win and nomination empty.
            insertSheetRow(add, b, b.position, "", "", b.shipped);
        }
        if (level == race::Level::Club) {
            Statement failed(race, "SELECT MemNo, MemberName, Letters, Velocity FROM data ORDER BY Velocity DESC");
            Statement row(m_sheet->db(), "INSERT INTO data (MemNo, MemberName) VALUES (?, ?)");
            bool first = true;
            while (failed.row()) {
                // Gives one row per failed bird, not per member, and leaves out those with
                // velocity 0.
                if (!race::isFailedToRingOut(failed.text(2)) || failed.real(3) == 0)
                    continue;
                // The heading is written just before the first such bird, so a race without any
                // gets none.
                if (first)
                    heading.bind(1, std::string("LOFTS THAT FAILED TO RING OUT")).run();
                first = false;
                row.bind(1, failed.text(0)).bind(2, failed.text(1)).run();
            }
        }
    }
    m_sheet->exec("COMMIT");
}

}
