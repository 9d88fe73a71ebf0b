/*
 * Works out race points per member and best-bird totals directly on SQLite files, and builds the
 * season those figures come from. RawPoints::run loads the allowance, open races and flagged
 * schemes, then hands each scheme to one PointsPass. For a scheme, the pass clears its old results
 * first, then counts race by race: birds are read into memory, one of three methods chosen by the
 * point basis scores them, and the member rows gathered in m_out are inserted at the end.
 * Best-bird schemes skip m_out when every bird counts and add to two running tables instead.
 * Scheme and race state sits in members, so the scoring methods depend on scheme and count having
 * set it.
 */
#include "raw_points.h"

#include "points_season.h"
#include "raw_file.h"
#include "raw_sql.h"
#include "season.h"

#include "catalogue/catalogue_entry.h"
#include "catalogue/race_file.h"
#include "schemes/best_birds.h"
#include "schemes/bird_averages.h"
#include "schemes/scheme_filters.h"
#include "schemes/scheme_register.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace bench {

namespace {

namespace fs = std::filesystem;

// The lookup result is used unchecked, so the table must be one the catalogue knows.
store::TableDef clubDef(const std::string& table)
{
    return catalogue::findCatalogueEntry(table)->layoutAt(race::Level::Club);
}

// readBirds fills this by position in a brace list, so the field order must match its SELECT. row
// is the SQLite rowid, kept so that clock times can be fetched later for the few birds that need
// them.
struct Bird {
    std::int64_t row = 0;
    std::string memNo, memberName, letters, year, ringNo, orgName, nom, sex, colour;
    double velocity = 0, distance = 0;
    std::int64_t position = 0;
};

// A member's row of the race as the scheme leaves it.
struct MemberRow {
    std::string memNo, memberName, orgName;
    // When false, OrgName is stored as null even though orgName holds a text.
    bool withOrgName = true;
    // Absent figures are stored as null, which keeps "no points" distinct from 0 points.
    std::optional<std::int64_t> points, distance, nomNumber;
    std::optional<double> uniRates;
};

// Tells three cases apart: no list entry gives nothing, an entry with null points gives 0, and any
// other entry gives its points. Callers rely on this, because only a missing entry leaves a
// member's points untouched.
std::optional<std::int64_t> listPoints(Statement& look, const std::string& scheme, std::int64_t number)
{
    if (!look.query({scheme, number}))
        return std::nullopt;
    return look.isNull(0) ? 0 : look.integer(0);
}

}

RawPoints::RawPoints(std::string folder) : m_folder(std::move(folder)) {}

std::string RawPoints::path(const std::string& table) const
{
    return (fs::path(m_folder) / (table + ".db")).string();
}

void RawPoints::createSeason()
{
    fs::create_directories(m_folder);
    for (const char* table : {"RaceMap1", "SchemeRegister", "SchemeSecondList", "SchemesSpecialList", "FixList",
                              "MainPointsRecord1", "MembersRaceList1", "BestBird4", "BestBird3"})
        RawFile(path(table)).create(clubDef(table));
    // This single row supplies the allowance that readAllowance later picks up.
    RawFile(path("FixList")).insert({{{"OrgName", "Bench Club"}, {"VarLimit", 10.0}}});
    RawFile(path("SchemeRegister")).insert(pointsSchemes());
    RawFile(path("SchemeSecondList")).insert(pointsSecondList());
    RawFile(path("SchemesSpecialList")).insert(pointsSpecialList());
    std::vector<store::FieldValues> programme, listed;
    for (int race = 0; race < kSeasonRaces; ++race) {
        const std::string name = seasonRaceName(race);
        programme.push_back({{"RaceName", name}, {"RaceType", "Normal Program Races"}, {"Flown", "N"}});
        std::vector<store::FieldValues> rows = pointsSeasonRaceRows(race);
        // Sorts indexes rather than rows, so the race file is still written in the generated
        // order. Velocities 900, 1200 and 1000 give the order 1, 2, 0, and those rows get
        // positions 1, 2 and 3.
        std::vector<std::size_t> order(rows.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // The generated rows are read by field position: 0 MemNo, 1 Letters, 2 Year, 3 RingNo, 4
        // velocity as a double. std::get throws if the type there differs.
        const auto velocity = [&rows](std::size_t i) { return std::get<double>(rows[i][4].second); };
        // Being stable, the sort leaves birds of equal velocity in generated order, so positions
        // come out the same on each build.
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return velocity(a) > velocity(b); });
        // Counts only the birds of scheme members: if those come 2nd and 5th in the race, they are
        // listed as 1 and 2.
        std::int64_t listedPosition = 0;
        for (std::size_t n = 0; n < order.size(); ++n) {
            auto& row = rows[order[n]];
            // Appended at the end, so the field positions used above and below stay valid.
            row.emplace_back("SpesPosition", static_cast<std::int64_t>(n + 1));
            const std::string memNo = std::get<std::string>(row[0].second);
            if (isSchemeMember(memNo))
                listed.push_back({{"SchemeName", selectedMembersScheme()}, {"RaceName", name}, {"MemNo", memNo},
                                  {"Letters", row[1].second}, {"Year", row[2].second}, {"RingNo", row[3].second},
                                  {"Position", ++listedPosition}});
        }
        RawFile file(path(name));
        file.create(catalogue::raceFileDef(name, race::Level::Club));
        file.insert(rows);
    }
    RawFile(path("RaceMap1")).insert(programme);
    RawFile(path("MembersRaceList1")).insert(listed);
}

namespace {

// Uses the first row in OrgName order; an empty table means an allowance of 0.
double readAllowance(const std::string& path)
{
    RawFile fix(path);
    Statement read(fix.db(), "SELECT \"VarLimit\" FROM data ORDER BY \"OrgName\" LIMIT 1");
    return read.row() ? read.real(0) : 0.0;
}

// Member, Bird, PointBasis and the other words stay as text here; PointsPass interprets them
// scheme by scheme.
std::vector<schemes::SchemeRow> readSchemes(const std::string& path)
{
    RawFile reg(path);
    Statement read(reg.db(), "SELECT \"SchemeName\", \"Member\", \"Bird\", \"Award\", \"PointBasis\", "
                             "\"Places\", \"PlaceVar\", \"Race\" FROM data WHERE \"Calc\" = 'Y' "
                             "ORDER BY \"SchemeName\"");
    std::vector<schemes::SchemeRow> out;
    while (read.row()) {
        schemes::SchemeRow s;
        s.name = read.text(0);
        s.member = read.text(1);
        s.bird = read.text(2);
        s.award = read.text(3);
        s.pointBasis = read.text(4);
        s.places = read.integer(5);
        s.placeVar = read.text(6);
        s.race = read.text(7);
        out.push_back(s);
    }
    return out;
}

std::vector<std::string> readRaces(const std::string& path)
{
    RawFile programme(path);
    Statement read(programme.db(),
                   "SELECT \"RaceName\" FROM data WHERE \"Flown\" = 'N' ORDER BY \"RaceName\", \"RaceType\"");
    std::vector<std::string> out;
    while (read.row())
        out.push_back(read.text(0));
    return out;
}

// A best-bird table's statements: find by key, update the row, add one.
struct BestTable {
    // key is the WHERE condition with its placeholders; the values given to record must follow the
    // same order and number.
    BestTable(RawFile& file, const char* key)
        : find(file.db(), std::string("SELECT rowid, \"Points\", \"ScoreNo\" FROM data WHERE ") + key),
          update(file.db(), "UPDATE data SET \"Points\" = ?, \"ScoreNo\" = ?, \"Sex\" = ?, \"Colour\" = ? "
                            "WHERE rowid = ?"),
          add(file.db(), "INSERT INTO data (\"SchemeName\", \"MemberName\", \"Letters\", \"Year\", "
                         "\"RingNo\", \"Organisation\", \"ScoreNo\", \"Points\", \"Sex\", \"Colour\") "
                         "VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?)")
    {
    }

    // Adds one score to a bird's running row, or starts the row. ScoreNo rises even when nothing
    // was earned: a row with 40 points and 3 scores becomes 65 and 4 after earning 25, but 40 and
    // 4 after earning none. Points stay null until something is first earned, and sex and colour
    // take the latest bird's values.
    void record(const std::vector<store::Value>& key, const Bird& b, std::optional<std::int64_t> earned,
                const std::string& scheme)
    {
        if (find.query(key)) {
            const std::int64_t row = find.integer(0);
            const std::optional<std::int64_t> had =
                find.isNull(1) ? std::nullopt : std::optional<std::int64_t>(find.integer(1));
            const std::optional<std::int64_t> now = earned ? std::optional(had.value_or(0) + *earned) : had;
            update.query({now ? store::Value(*now) : store::Value(), find.integer(2) + 1, b.sex, b.colour, row});
            return;
        }
        // The INSERT itself sets ScoreNo to 1. The organisation name is cut to its first 10 bytes.
        add.query({scheme, b.memberName, b.letters, b.year, b.ringNo, b.orgName.substr(0, 10),
                   earned ? store::Value(*earned) : store::Value(), b.sex, b.colour});
    }

    Statement find, update, add;
};

// The tables of the pass, open for the whole of it, with their statements.
class PointsPass {
public:
    // The two best-bird tables differ in key: BestBird4 includes the member name, BestBird3 only
    // the ring. A ring flown under two member names therefore has two rows in the first and one
    // shared row in the second.
    PointsPass(const std::function<std::string(const std::string&)>& path, double allowance)
        : m_path(path), m_allowance(allowance), m_points(path("MainPointsRecord1")), m_best4(path("BestBird4")),
          m_best3(path("BestBird3")), m_lists(path("SchemeSecondList")), m_specials(path("SchemesSpecialList")),
          m_raceList(path("MembersRaceList1")),
          m_second(m_lists.db(), "SELECT \"Points\" FROM data WHERE \"SchemeName\" = ? AND \"Number\" = ?"),
          m_special(m_specials.db(), "SELECT \"Points\" FROM data WHERE \"SchemeName\" = ? AND \"Number\" = ?"),
          m_memberPosition(m_raceList.db(), "SELECT \"Position\" FROM data WHERE \"SchemeName\" = ? AND "
                                            "\"RaceName\" = ? AND \"MemNo\" = ? ORDER BY \"Position\" LIMIT 1"),
          m_deleteRace(m_points.db(), "DELETE FROM data WHERE \"SchemeName\" = ? AND \"RaceName\" = ?"),
          m_insert(m_points.db(), "INSERT INTO data (\"MemNo\", \"RaceName\", \"SchemeName\", \"SchemeSubName\", "
                                  "\"MemberName\", \"OrgName\", \"Points\", \"UniRates\", \"Distance\", "
                                  "\"NomNumber\") VALUES (?, ?, ?, '', ?, ?, ?, ?, ?, ?)"),
          m_bestByMember(m_best4, "\"SchemeName\" = ? AND \"MemberName\" = ? AND \"Letters\" = ? AND "
                                  "\"Year\" = ? AND \"RingNo\" = ?"),
          m_bestByRing(m_best3, "\"SchemeName\" = ? AND \"Letters\" = ? AND \"Year\" = ? AND \"RingNo\" = ?")
    {
    }

    // Sets the state that the counting methods read, then clears and recounts the scheme. The row
    // is kept by pointer, so it must outlive the call. Two names are in use: the scheme's own for
    // list lookups and best-bird rows, and m_stored for rows in MainPointsRecord1.
    void scheme(const schemes::SchemeRow& scheme, const std::vector<std::string>& races)
    {
        m_scheme = &scheme;
        m_bird = schemes::readWord(schemes::birdModes, scheme.bird);
        m_basis = schemes::readWord(schemes::pointBases, scheme.pointBasis);
        m_best = schemes::isBestBirdKind(m_bird);
        m_nomination = schemes::nominationName(scheme);
        m_selectS = scheme.memberMode() == schemes::MemberMode::SelectS;
        m_stored = schemes::resultSchemeName(scheme.name);
        // Cleared once per scheme and not per race, because record adds up across races. Clearing
        // per race would lose the earlier ones, and not clearing would add a second run on top of
        // the first.
        if (m_best)
            for (RawFile* file : {&m_best4, &m_best3}) {
                Statement clear(file->db(), "DELETE FROM data WHERE \"SchemeName\" = ?");
                clear.query({scheme.name});
            }
        // Rows are later added by plain INSERT with no lookup, so the old rows of each race must
        // be gone before counting starts.
        for (const std::string& race : races) {
            m_points.exec("BEGIN");
            m_deleteRace.query({m_stored, race});
            m_points.exec("COMMIT");
        }
        for (const std::string& race : races)
            count(race);
    }

private:
    void count(const std::string& race)
    {
        RawFile file(m_path(race));
        // The pigeon count comes from the first row in key order and stays 0 for an empty race.
        // Leaving the inner scope ends that statement, so its read does not stay open into the
        // transaction below.
        std::int64_t pigeons = 0;
        {
            Statement first(file.db(), "SELECT \"ClubPigeons\" FROM data ORDER BY \"MemNo\", \"Letters\", "
                                       "\"Year\", \"RingNo\" LIMIT 1");
            if (first.row())
                pigeons = first.integer(0);
        }
        m_race = race;
        m_pigeons = pigeons;
        // A fixed number of places wins; otherwise "25%" takes a quarter of the pigeons, rounded
        // down, so 130 pigeons give 32. Anything else gives 0, and then no positive position
        // counts.
        m_places = m_scheme->places > 0 ? m_scheme->places : m_scheme->placeVar == "25%" ? pigeons * 25 / 100 : 0;
        // Both must be emptied together, since m_byMember holds indexes into m_out.
        m_out.clear();
        m_byMember.clear();

        m_points.exec("BEGIN");
        if (m_best) {
            m_best4.exec("BEGIN");
            m_best3.exec("BEGIN");
        }
        // The race file is only read, but the transaction lets the bird list and the later clock
        // lookups see one state of the file.
        file.exec("BEGIN");
        const bool byVelocity = m_basis == schemes::PointBasis::All;
        const std::vector<Bird> birds = readBirds(file, byVelocity);
        // An unrecognised basis leaves m_basis empty. It then equals none of the cases and ends in
        // memberBirds, where only a SelectS scheme still scores.
        if (m_basis == schemes::PointBasis::Spes1A)
            fastestRanking(birds);
        else if (byVelocity)
            everyBird(birds);
        else
            memberBirds(file, birds);
        // Written after the whole race is scored, since a member's later birds can still add to
        // the row. The order is that in which members first got one, and a row without points is
        // inserted too.
        for (const MemberRow& row : m_out) {
            const auto opt = [](const auto& v) { return v ? store::Value(*v) : store::Value(); };
            m_insert.query({row.memNo, race, m_stored, row.memberName,
                            row.withOrgName ? store::Value(row.orgName) : store::Value(), opt(row.points),
                            opt(row.uniRates), opt(row.distance), opt(row.nomNumber)});
        }
        file.exec("COMMIT");
        if (m_best) {
            m_best3.exec("COMMIT");
            m_best4.exec("COMMIT");
        }
        m_points.exec("COMMIT");
    }

    // In member order each member's birds are adjacent with the fastest first; fastestRanking and
    // memberBirds depend on that to spot a new member and the member's best bird.
    static std::vector<Bird> readBirds(RawFile& file, bool byVelocity)
    {
        Statement walk(file.db(), std::string("SELECT rowid, \"MemNo\", \"MemberName\", \"Letters\", \"Year\", "
                                              "\"RingNo\", \"OrgName\", \"ClubNom\", \"BirdSex\", "
                                              "\"BirdColour\", \"Velocity\", \"Distance\", \"SpesPosition\" "
                                              "FROM data ORDER BY ") +
                                      (byVelocity ? "\"Velocity\" DESC" : "\"MemNo\" DESC, \"Velocity\" DESC"));
        std::vector<Bird> birds;
        while (walk.row()) {
            Bird b{walk.integer(0), walk.text(1), walk.text(2), walk.text(3), walk.text(4), walk.text(5),
                   walk.text(6),    walk.text(7), walk.text(8), walk.text(9), walk.real(10), walk.real(11),
                   walk.integer(12)};
            // Dropped here, before any counting, so such a bird never takes a member's first or
            // second place in the walk.
            if (b.letters != "NoRing" && b.velocity != 0)
                birds.push_back(std::move(b));
        }
        return birds;
    }

    // Finds or starts the member's row. The map stores an index because m_out may move its
    // elements as it grows; for the same reason the returned reference holds only until the next
    // call that adds a member.
    MemberRow& rowOf(const Bird& b)
    {
        const auto [it, added] = m_byMember.emplace(b.memNo, m_out.size());
        if (added)
            m_out.push_back({b.memNo, b.memberName, b.orgName, true, {}, {}, {}, {}});
        return m_out[it->second];
    }

    // First place earns as many points as there are places, and the last place earns 1: with 32
    // places, position 3 gives 30. Callers check the upper limit first, as position 33 would give
    // 0 and later ones less than that.
    std::int64_t placePoints(std::int64_t position) const { return m_places - position + 1; }

    void fastestRanking(const std::vector<Bird>& birds)
    {
        std::vector<const Bird*> fastest;
        // The first bird of each run of equal MemNo is that member's fastest, thanks to the
        // reading order.
        for (std::size_t i = 0; i < birds.size(); ++i)
            if (i == 0 || birds[i].memNo != birds[i - 1].memNo)
                fastest.push_back(&birds[i]);
        std::stable_sort(fastest.begin(), fastest.end(), [](const Bird* a, const Bird* b) {
            // The sides are swapped to sort downwards: highest velocity first, and on a tie the
            // greater ring number, then letters, then year.
            return std::tie(b->velocity, b->ringNo, b->letters, b->year) <
                   std::tie(a->velocity, a->ringNo, a->letters, a->year);
        });
        for (std::size_t i = 0; i < fastest.size(); ++i) {
            // The last member looks up entry 101 instead of the real rank: five members use 1, 2,
            // 3, 4 and 101, and a lone member uses 101. Without a list entry the member gets no
            // row.
            const std::int64_t rank = i + 1 == fastest.size() ? 101 : static_cast<std::int64_t>(i + 1);
            if (const auto points = listPoints(m_special, m_scheme->name, rank)) {
                MemberRow& row = rowOf(*fastest[i]);
                row.withOrgName = false;
                row.points = *points;
            }
        }
    }

    void everyBird(const std::vector<Bird>& birds)
    {
        for (const Bird& b : birds) {
            if ((m_nomination && !schemes::carriesNomination(b.nom, *m_nomination)) || b.position > m_places)
                continue;
            if (!m_best) {
                MemberRow& row = rowOf(b);
                // Every placed bird of a member adds up: with 32 places, positions 3 and 10 give
                // 30 + 23 = 53.
                row.points = row.points.value_or(0) + placePoints(b.position);
                continue;
            }
            // earned may be empty; both tables still count the score then.
            const auto earned = schemes::bestBirdPoints(*m_scheme, b.position, m_places, m_pigeons);
            m_bestByMember.record({m_scheme->name, b.memberName, b.letters, b.year, b.ringNo}, b, earned,
                                  m_scheme->name);
            m_bestByRing.record({m_scheme->name, b.letters, b.year, b.ringNo}, b, earned, m_scheme->name);
        }
    }

    // Walks the birds member by member, with count as the bird's rank within its member. Apart
    // from SelectS, which decides by the member's listed position, the basis determines which of
    // those birds score.
    void memberBirds(RawFile& file, const std::vector<Bird>& birds)
    {
        Statement clock(file.db(), "SELECT \"ReleaseTime\", \"ReleaseDate\", \"BirdClockTime\", "
                                   "\"BirdClockDate\", \"BirdClockDateTime\", \"StartClockDateTime\", "
                                   "\"EndClockDateTime\", \"ClockVar\", \"NightTimeN\" FROM data WHERE rowid = ?");
        std::int64_t count = 0;
        std::int64_t memberPosition = 0;   // 0: the member has none
        for (std::size_t i = 0; i < birds.size(); ++i) {
            const Bird& b = birds[i];
            if (i == 0 || b.memNo != birds[i - 1].memNo) {
                count = 1;
                memberPosition = 0;
                // Looked up once per member. If the list holds several positions for the member,
                // the query returns the lowest.
                if (m_selectS && m_memberPosition.query({m_scheme->name, m_race, b.memNo}))
                    memberPosition = m_memberPosition.integer(0);
            } else {
                ++count;
            }
            // The bird's own position plays no part here. Each further bird of the member assigns
            // the same points again, so they are not added up.
            if (m_selectS) {
                if (memberPosition > 0 && memberPosition <= m_places)
                    rowOf(b).points = placePoints(memberPosition);
                continue;
            }
            if (m_basis == schemes::PointBasis::FirstN && count == 1) {
                // The row is made before the place check, so a member whose fastest bird missed
                // the places still gets a row with the velocity and null points.
                MemberRow& row = rowOf(b);
                row.uniRates = b.velocity;
                if (b.position > m_places)
                    continue;
                // A Best1 scheme stores distance and flying time in place of points.
                if (m_bird != schemes::BirdMode::Best1)
                    row.points = placePoints(b.position);
                else
                    oneBirdFigures(clock, b, row);
            } else if (m_basis == schemes::PointBasis::Second && b.position <= m_places) {
                MemberRow& row = rowOf(b);
                // The fastest bird earns place points; later ones add a list entry for their block
                // of ten, rounded up: positions 1 to 10 use entry 1, and position 25 uses (25 + 9)
                // / 10 = 3. They add only when the first bird has already set points.
                if (count == 1)
                    row.points = placePoints(b.position);
                else if (const auto extra = listPoints(m_second, m_scheme->name, (b.position + 9) / 10);
                         extra && row.points)
                    *row.points += *extra;
            } else if (m_basis == schemes::PointBasis::Spes2 && b.position <= m_places) {
                // Made before the lookup, so a placed bird without a list entry still leaves its
                // member a row, with null points unless another bird supplies some.
                MemberRow& row = rowOf(b);
                if (const auto points = listPoints(m_special, m_scheme->name, b.position))
                    row.points = row.points.value_or(0) + *points;
            }
        }
    }

    // Fills distance and nomNumber from the bird's clock data. If no flying time can be worked
    // out, both stay empty and are stored as null.
    void oneBirdFigures(Statement& clock, const Bird& b, MemberRow& row) const
    {
        clock.query({b.row});
        race::VelocityInputs in;
        in.releaseTime = clock.real(0);
        in.releaseDate = clock.real(1);
        in.clockTime = clock.real(2);
        in.clockedDate = clock.real(3);
        in.clockedAt = clock.real(4);
        in.clockStart = clock.real(5);
        in.clockStop = clock.real(6);
        in.variation = clock.integer(7);
        in.nightText = clock.text(8);
        in.allowance = m_allowance;
        if (const auto seconds = schemes::flyingSeconds(in)) {
            // Scaled and rounded to fit an integer column: a distance of 123.4567 is stored as
            // 7407402.
            row.distance = static_cast<std::int64_t>(std::round(b.distance * 60000));
            row.nomNumber = static_cast<std::int64_t>(std::round(*seconds));
        }
    }

    std::function<std::string(const std::string&)> m_path;
    double m_allowance;
    // The files must stay declared above the statements and best-bird tables, which are prepared
    // on them during construction and must be destroyed first.
    RawFile m_points, m_best4, m_best3, m_lists, m_specials, m_raceList;
    Statement m_second, m_special, m_memberPosition, m_deleteRace, m_insert;
    BestTable m_bestByMember, m_bestByRing;

    // Set by scheme, together with the fields down to m_stored apart from m_race; m_race,
    // m_pigeons, m_places and the two containers are renewed by count for each race.
    const schemes::SchemeRow* m_scheme = nullptr;
    std::optional<schemes::BirdMode> m_bird;
    std::optional<schemes::PointBasis> m_basis;
    std::optional<std::string> m_nomination;
    bool m_best = false, m_selectS = false;
    std::string m_stored, m_race;
    std::int64_t m_pigeons = 0, m_places = 0;
    std::vector<MemberRow> m_out;
    std::map<std::string, std::size_t> m_byMember;
};

}

void RawPoints::run() const
{
    const auto path = [this](const std::string& t) { return this->path(t); };
    PointsPass pass(path, readAllowance(this->path("FixList")));
    const std::vector<std::string> races = readRaces(this->path("RaceMap1"));
    // The loop keeps the returned vector alive until it ends, so the pointer that PointsPass holds
    // to the current scheme stays valid throughout the call.
    for (const schemes::SchemeRow& scheme : readSchemes(this->path("SchemeRegister")))
        pass.scheme(scheme, races);
}

std::int64_t RawPoints::rows(const std::string& table) const
{
    return RawFile(path(table)).rowCount();
}

}
