/*
 * Writes the tables the league step reads and reads back the ones it fills, opening a table of its
 * own in each helper. A test lays down races or finished performances first, then runs the step,
 * then compares the rows as plain structs. Nothing is kept between calls except what is in the
 * folder.
 */
#include "league_fixture.h"

#include "catalogue/race_file.h"
#include "league/redev_step.h"
#include "store/table.h"

#include <ostream>

void LeagueTest::addRace(const std::string& race, const std::string& flown, const std::vector<Bird>& birds,
                         bool withFile) const
{
    addRow("RaceMap1", {{"RaceName", race}, {"RaceType", "Old Birds"}, {"Flown", flown}});
    if (!withFile)
        return;
    store::Table file(folder(), race);
    file.createTable(catalogue::raceFileDef(race, race::Level::Club));
    file.open();
    int memNo = 0;
    for (const Bird& b : birds) {
        file.append();
        // Counts from 1 within the race, so rows with the same ring, or none, still differ.
        file.setString("MemNo", std::to_string(++memNo));
        file.setString("Letters", b.letters);
        file.setString("Year", b.year);
        file.setString("RingNo", b.ringNo);
        file.setFloat("Velocity", b.velocity);
        // A missing distance or bird count leaves its field unwritten, which is a different input
        // from a stored 0.
        if (b.distance)
            file.setFloat("Distance", *b.distance);
        if (b.pigeons)
            file.setInteger("ClubPigeons", *b.pigeons);
        file.setInteger("ClubMembers", 6);
        file.setString("MemberName", b.member);
        file.setString("ClubName", "Kestrels");
        file.setString("BirdSex", "C");
        file.setDateTime("ReleaseDate", store::encodeDate(2026, 4, 11));
        file.post();
    }
}

// Each run gets a new step object, and an EngineError it throws passes through to the test.
void LeagueTest::runStep(const std::string& mode) const { league::RedevStep(folder()).run(mode); }

std::vector<LeagueTest::Performance> LeagueTest::performances(const std::string& table) const
{
    store::Table t(folder(), table);
    t.open();
    std::vector<Performance> rows;
    for (t.first(); !t.eof(); t.next())
        rows.push_back({t.asString("RingNo"), t.asString("RaceName"), t.asInteger("ClubPosition"),
                        t.asFloat("ClubEfficient"), t.asString("Flag")});
    return rows;
}

void LeagueTest::addPerformance(const std::string& table, const std::string& ringNo, const std::string& race,
                                double coefficient, const std::string& flag, double distance) const
{
    store::Table t(folder(), table);
    t.open();
    t.append();
    t.setString("Letters", "ZA");
    t.setString("Year", "2024");
    t.setString("RingNo", ringNo);
    t.setString("RaceName", race);
    t.setString("MemberName", "J Smith");
    // The whole word, where addRace writes just C, so a sum row holding C shows that it was
    // shortened.
    t.setString("BirdSex", "Cock");
    t.setFloat("ClubEfficient", coefficient);
    t.setString("Flag", flag);
    // With the default of 0 the performance has no distance at all.
    if (distance > 0)
        t.setFloat("Distance", distance);
    t.setDateTime("ReleaseDate", store::encodeDate(2026, 4, 11));
    t.post();
}

void LeagueTest::recreateWithout(const std::string& table, const std::string& field,
                                 const std::string& index) const
{
    store::TableDef def;
    {
        // The inner block ends this table object before the same table is created again below.
        store::Table t(folder(), table);
        t.open();
        def = t.definition();
    }
    std::erase_if(def.fields, [&](const store::FieldDef& f) { return f.name == field; });
    // An index built on the dropped field has to be named by the caller, or the definition would
    // still refer to a field it no longer has.
    std::erase_if(def.indexes, [&](const store::IndexDef& ix) { return !index.empty() && ix.name == index; });
    store::Table(folder(), table).createTable(def);
}

std::vector<LeagueTest::Sum> LeagueTest::sums(const std::string& table, const std::string& index) const
{
    store::Table t(folder(), table);
    // Chosen before the walk, because tests compare the rows in sequence and the index decides
    // that sequence.
    t.setIndexName(index);
    t.open();
    std::vector<Sum> rows;
    for (t.first(); !t.eof(); t.next()) {
        Sum s{t.asString("RingNo"), t.asFloat("ClubEfficient"), t.asInteger("Score"), t.asInteger("ScoreP"),
              t.asInteger("Pos"), std::nullopt};
        // A table without this field gives nullopt, which equals no number, not even 0.
        if (t.hasField("ScoreTot"))
            s.scoreTot = t.asInteger("ScoreTot");
        rows.push_back(s);
    }
    return rows;
}

// GoogleTest finds these two overloads by argument type and uses them to show the rows when a
// comparison fails.
void PrintTo(const LeagueTest::Performance& p, std::ostream* os)
{
    *os << "{" << p.ringNo << " " << p.race << " place " << p.place << " co-eff " << p.coefficient << " flag '"
        << p.flag << "'}";
}

void PrintTo(const LeagueTest::Sum& s, std::ostream* os)
{
    *os << "{" << s.ringNo << " " << s.coefficient << " score " << s.score << "/" << s.scoreP << " pos " << s.pos;
    if (s.scoreTot)
        *os << " tot " << *s.scoreTot;
    *os << "}";
}
