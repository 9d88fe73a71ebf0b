/*
 * Runs three award passes over SQLite files, one file per table, and builds the season they read.
 * CompetitionPasses keeps the result and nomination files open with prepared statements, while
 * each race file is opened, read and closed as needed. A pass turns a race's rows into
 * CompetitionBird values, hands them to the scheme rules, and writes the returned rows to
 * MainPointsRecord1 by key. Schemes and races are loaded once and shared by the passes. The tables
 * must exist before a run, because the statements are prepared against them on construction.
 */
#include "raw_competitions.h"

#include "competition_season.h"
#include "raw_changed_columns.h"
#include "raw_file.h"
#include "raw_sql.h"
#include "season.h"

#include "catalogue/catalogue_entry.h"
#include "catalogue/race_file.h"
#include "schemes/inter_club.h"
#include "schemes/saplo_rating.h"
#include "schemes/scheme_register.h"
#include "schemes/upr_competitions.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace bench {

namespace {

namespace fs = std::filesystem;

// The table layouts and race files are built for this level, and the queries below name its
// columns directly (DivNom, DivPosition, DivPigeons), so a change here must reach that SQL too.
constexpr race::Level kLevel = race::Level::Division;
constexpr int kYear = 2026;

// The lookup result is used unchecked, so the table must be one the catalogue knows.
store::TableDef divisionDef(const std::string& table)
{
    return catalogue::findCatalogueEntry(table)->layoutAt(kLevel);
}

// places is 0 when the register holds null or zero; the inter-club pass then works the number out
// from placeVar.
struct Scheme {
    std::string name;
    schemes::Award award;
    std::int64_t places;
    std::string placeVar;
};

struct Race {
    std::string name, type;
    std::int64_t pigeons;
};

// A value the engine sets only when it has one; none leaves the stored one.
template <class T>
std::optional<store::Value> given(const std::optional<T>& value)
{
    // Used for updates only. An insert needs a value for every column, so there an absent figure
    // is bound as null instead.
    return value ? std::optional<store::Value>(*value) : std::nullopt;
}

// The tables of the passes, open for the whole run, with their statements.
class CompetitionPasses {
public:
    // Each find statement selects rowid and then the value columns in the order its ChangedColumns
    // lists them, and write passes new values in that same order. Change the three together, or
    // values land in the wrong columns.
    explicit CompetitionPasses(const std::function<std::string(const std::string&)>& path)
        : m_path(path), m_points(path("MainPointsRecord1")), m_nominations(path("Nominations")),
          m_nomination(m_nominations.db(), "SELECT \"NomName\" FROM data WHERE \"RaceName\" = ? AND "
                                           "\"NomsType\" = ? ORDER BY \"NomName\""),
          m_findSub(m_points.db(), "SELECT rowid, \"UniRates\", \"Distance\", \"Points\", \"NomNumber\", "
                                   "\"BirdSex\" FROM data WHERE \"SchemeName\" = ? AND \"RaceName\" = ? AND "
                                   "\"SchemeSubName\" = ? AND \"MemNo\" = ?"),
          m_updateSub(m_points.db(), {"UniRates", "Distance", "Points", "NomNumber", "BirdSex"}),
          m_insertSub(m_points.db(), "INSERT INTO data (\"SchemeName\", \"RaceName\", \"SchemeSubName\", "
                                     "\"MemNo\", \"MemberName\", \"UniRates\", \"Distance\", \"Points\", "
                                     "\"NomNumber\", \"BirdSex\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          m_findMember(m_points.db(), "SELECT rowid, \"UniRates\" FROM data WHERE \"MemNo\" = ? AND "
                                      "\"RaceName\" = ? AND \"SchemeName\" = ? AND \"SchemeSubName\" = ''"),
          m_updateRates(m_points.db(), {"UniRates"}),
          m_insertMember(m_points.db(), "INSERT INTO data (\"MemNo\", \"RaceName\", \"SchemeName\", "
                                        "\"SchemeSubName\", \"MemberName\", \"UniRates\") VALUES (?, ?, ?, '', ?, ?)"),
          m_deleteRace(m_points.db(), "DELETE FROM data WHERE \"SchemeName\" = ? AND \"RaceName\" = ?"),
          m_findClub(m_points.db(), "SELECT rowid, \"Points\" FROM data WHERE \"SchemeName\" = ? AND "
                                    "\"RaceName\" = ? AND \"OrgName\" = ?"),
          m_updatePoints(m_points.db(), {"Points"}),
          m_insertClub(m_points.db(), "INSERT INTO data (\"SchemeName\", \"RaceName\", \"OrgName\", "
                                      "\"SchemeSubName\", \"MemNo\", \"Points\") VALUES (?, ?, ?, ?, ?, ?)")
    {
    }

    void upr(const std::vector<Scheme>& schemes, const std::vector<Race>& races)
    {
        // Award is the outermost loop, so every loft scheme is done before the first ace scheme,
        // and ace before team; within an award the schemes keep their register order.
        for (const auto award : {schemes::Award::Loft, schemes::Award::Ace, schemes::Award::Team})
            for (const Scheme& s : schemes)
                if (s.award == award)
                    for (const Race& r : races)
                        uprRace(s, r);
    }

    void saplo(const std::vector<Scheme>& schemes, const std::vector<Race>& races)
    {
        std::vector<std::pair<std::string, std::string>> members;
        // A flag rather than a test for an empty vector, so that an empty member list is still
        // read only once. Without a Saplo scheme the list is not read at all.
        bool read = false;
        for (const Scheme& s : schemes) {
            if (s.award != schemes::Award::Saplo)
                continue;
            if (!read) {
                RawFile list(m_path("MembersList1"));
                Statement all(list.db(), "SELECT \"MemNo\", \"MemberName\" FROM data ORDER BY \"MemNo\"");
                while (all.row())
                    members.emplace_back(all.text(0), all.text(1));
                read = true;
            }
            for (const Race& r : races) {
                // Ratings are worked out before the transaction opens, so it covers only the
                // lookups and writes.
                const auto ratings = schemes::saploRatings(birds(r.name, schemes::WalkOrder::Velocity));
                exec(m_points.db(), "BEGIN");
                // The member list drives the loop, not the ratings: rows come in MemNo order, a
                // rated member absent from the list gets no row, and a listed member without a
                // rating is skipped.
                for (const auto& [memNo, name] : members) {
                    const auto found = ratings.find(memNo);
                    if (found == ratings.end())
                        continue;
                    if (m_findMember.query({memNo, r.name, s.name}))
                        m_updateRates.write(m_findMember, {found->second});
                    else
                        m_insertMember.query({memNo, r.name, s.name, name, found->second});
                }
                exec(m_points.db(), "COMMIT");
            }
        }
    }

    void interClub(const std::vector<Scheme>& schemes, const std::vector<Race>& races)
    {
        RawFile clubs(m_path("Clubs"));
        Statement count(clubs.db(), "SELECT count(*), min(\"OrgName\") FROM data");
        // An aggregate without GROUP BY yields one row even for an empty table, so the result
        // needs no check; the count is then 0.
        count.row();
        const std::int64_t clubCount = count.integer(0);
        // The first two bytes of the alphabetically smallest club name stand for all clubs of the
        // run.
        const std::string prefix = count.text(1).substr(0, 2);
        for (const Race& r : races) {
            if (r.type != "Normal Program Races")
                continue;
            // Read once per race and shared by its inter-club schemes, since the order is the same
            // for each.
            const auto byVelocity = birds(r.name, schemes::WalkOrder::Velocity);
            for (const Scheme& s : schemes) {
                if (s.award != schemes::Award::Inter1 && s.award != schemes::Award::Inter2 &&
                    s.award != schemes::Award::Inter3)
                    continue;
                // A positive places wins over the percentage. Otherwise the share is cut down to a
                // whole number: 1234 pigeons at 10% give 123 places, and 9 pigeons give 0. Any
                // other placeVar text also gives 0.
                const std::int64_t percentage = s.placeVar == "10%" ? 10 : s.placeVar == "20%" ? 20 : 0;
                const schemes::InterClubRace race{s.award, s.places > 0 ? s.places : r.pigeons * percentage / 100,
                                                  r.pigeons, clubCount, prefix};
                const auto scores = schemes::interClubScores(race, byVelocity);
                exec(m_points.db(), "BEGIN");
                // Deleting inside the same transaction means the old rows vanish and the new ones
                // appear together. It also drops clubs that no longer score, which the upsert
                // alone would leave behind.
                m_deleteRace.query({s.name, r.name});
                for (const schemes::ClubPoints& c : scores.rows) {
                    // After the delete, a row can be found only if this loop has already inserted
                    // the same club, in which case the later points replace the earlier ones.
                    if (m_findClub.query({s.name, r.name, c.club}))
                        m_updatePoints.write(m_findClub, {c.points});
                    else
                        m_insertClub.query({s.name, r.name, c.club, c.club, c.memNo, c.points});
                }
                exec(m_points.db(), "COMMIT");
            }
        }
    }

private:
    // Loads the whole race into memory and closes the file on return. Member order puts a member's
    // birds next to each other, fastest first; the other order ranks the whole race by velocity.
    std::vector<schemes::CompetitionBird> birds(const std::string& raceName, schemes::WalkOrder order) const
    {
        RawFile file(m_path(raceName));
        Statement read(file.db(), std::string("SELECT \"MemNo\", \"MemberName\", \"Letters\", \"Year\", "
                                              "\"BirdSex\", \"ClubName\", \"DivNom\", \"Velocity\", \"Distance\", "
                                              "\"Position\", \"DivPosition\", \"ClubPigeons\", \"BirdsShipped\" "
                                              "FROM data ORDER BY ") +
                                      (order == schemes::WalkOrder::Member ? "\"MemNo\" DESC, \"Velocity\" DESC"
                                                                           : "\"Velocity\" DESC"));
        std::vector<schemes::CompetitionBird> out;
        while (read.row()) {
            schemes::CompetitionBird b;
            b.memNo = read.text(0);
            b.memberName = read.text(1);
            b.letters = read.text(2);
            b.year = read.text(3);
            b.birdSex = read.text(4);
            b.clubName = read.text(5);
            b.levelNom = read.text(6);
            b.velocity = read.real(7);
            b.distance = read.real(8);
            // Positions stay absent when null, so the rules can tell "no position" from a number,
            // while the pigeon counts below fall back to 0.
            b.position = read.integerOrNone(9);
            b.levelPosition = read.integerOrNone(10);
            b.clubPigeons = read.integerOrNone(11).value_or(0);
            b.birdsShipped = read.integerOrNone(12).value_or(0);
            out.push_back(std::move(b));
        }
        return out;
    }

    // Takes the figure from the first row in key order, on the footing that the rows of a race
    // share it. An empty race or a null gives 0, which makes uprRace skip the race.
    std::int64_t levelPigeons(const std::string& raceName) const
    {
        RawFile file(m_path(raceName));
        Statement first(file.db(), "SELECT \"DivPigeons\" FROM data ORDER BY \"MemNo\", \"Letters\", \"Year\", "
                                   "\"RingNo\" LIMIT 1");
        return first.row() ? first.integerOrNone(0).value_or(0) : 0;
    }

    void uprRace(const Scheme& s, const Race& r)
    {
        const std::int64_t pigeons = levelPigeons(r.name);
        // Returns before any write, so rows already stored for this scheme and race stay as they
        // are.
        if (pigeons <= 0)
            return;
        schemes::UprRace race{s.award, birds(r.name, schemes::uprWalkOrder(s.award)), {}, pigeons, kYear};
        if (const char* type = schemes::uprNominationType(s.award)) {
            // The statement is reused from race to race, and SQLite refuses new bindings on one
            // that has been stepped but not reset.
            m_nomination.reset();
            m_nomination.bind(1, r.name).bind(2, std::string(type));
            // Each row overwrites the one before, so the last name in NomName order wins: of "A"
            // and "B", "B" is used. With no row the nomination keeps its initial value.
            while (m_nomination.row())
                race.nomination = m_nomination.text(0);
        }
        exec(m_points.db(), "BEGIN");
        for (const schemes::UprRow& row : schemes::uprRows(race)) {
            const store::Value points = valueOf(row.points), nomNumber = valueOf(row.nomNumber);
            const store::Value sex = row.birdSex ? store::Value(*row.birdSex) : store::Value();
            // Nothing is deleted in this pass, so a stored row whose key the rules no longer
            // produce remains. On a found row an absent points, nomNumber or sex keeps the stored
            // value; on a new row it becomes null.
            if (m_findSub.query({s.name, r.name, row.subCompetition, row.memNo}))
                m_updateSub.write(m_findSub, {row.uniRates, row.distance, given(row.points), given(row.nomNumber),
                                              given(row.birdSex)});
            else
                m_insertSub.query({s.name, r.name, row.subCompetition, row.memNo, row.memberName, row.uniRates,
                                   row.distance, points, nomNumber, sex});
        }
        exec(m_points.db(), "COMMIT");
    }

    std::function<std::string(const std::string&)> m_path;
    // Members are initialised in declaration order and destroyed in reverse, so the files must
    // stay above the statements prepared on them.
    RawFile m_points, m_nominations;
    Statement m_nomination, m_findSub;
    ChangedColumns m_updateSub;
    Statement m_insertSub, m_findMember;
    ChangedColumns m_updateRates;
    Statement m_insertMember, m_deleteRace, m_findClub;
    ChangedColumns m_updatePoints;
    Statement m_insertClub;
};

// Keeps flagged schemes only and drops those whose Award word is not recognised. The name order
// set here is the order in which the passes work.
std::vector<Scheme> readSchemes(const std::string& path)
{
    RawFile reg(path);
    Statement read(reg.db(), "SELECT \"SchemeName\", \"Award\", \"Places\", \"PlaceVar\" FROM data "
                             "WHERE \"Calc\" = 'Y' ORDER BY \"SchemeName\"");
    std::vector<Scheme> out;
    while (read.row())
        if (const auto award = schemes::readWord(schemes::awards, read.text(1)))
            out.push_back({read.text(0), *award, read.integerOrNone(2).value_or(0), read.text(3)});
    return out;
}

std::vector<Race> readRaces(const std::string& path)
{
    RawFile programme(path);
    Statement read(programme.db(), "SELECT \"RaceName\", \"RaceType\", \"Pigeons\" FROM data WHERE \"Flown\" = 'N' "
                                   "ORDER BY \"RaceName\", \"RaceType\"");
    std::vector<Race> out;
    while (read.row())
        out.push_back({read.text(0), read.text(1), read.integerOrNone(2).value_or(0)});
    return out;
}

}

RawCompetitions::RawCompetitions(std::string folder) : m_folder(std::move(folder)) {}

std::string RawCompetitions::path(const std::string& table) const
{
    return (fs::path(m_folder) / (table + ".db")).string();
}

// MainPointsRecord1 gets no rows but must still be created, since CompetitionPasses prepares its
// statements on it.
void RawCompetitions::createSeason()
{
    fs::create_directories(m_folder);
    const std::pair<const char*, std::vector<store::FieldValues>> tables[] = {
        {"RaceMap1", competitionProgramme()},       {"SchemeRegister", competitionSchemes()},
        {"Nominations", competitionNominations()}, {"Clubs", competitionClubs()},
        {"MembersList1", competitionMembers()},     {"MainPointsRecord1", {}},
    };
    for (const auto& [table, rows] : tables) {
        RawFile file(path(table));
        file.create(divisionDef(table));
        file.insert(rows);
    }
    for (int race = 0; race < kSeasonRaces; ++race) {
        const std::string name = seasonRaceName(race);
        RawFile file(path(name));
        file.create(catalogue::raceFileDef(name, kLevel));
        file.insert(competitionRaceRows(race));
    }
}

// The pass order is fixed, and one CompetitionPasses serves all three so that its files and
// statements are opened once.
void RawCompetitions::run() const
{
    const std::vector<Scheme> schemes = readSchemes(path("SchemeRegister"));
    const std::vector<Race> races = readRaces(path("RaceMap1"));
    CompetitionPasses passes([this](const std::string& table) { return path(table); });
    passes.upr(schemes, races);
    passes.saplo(schemes, races);
    passes.interClub(schemes, races);
}

std::int64_t RawCompetitions::rows(const std::string& table) const
{
    return RawFile(path(table)).rowCount();
}

}
