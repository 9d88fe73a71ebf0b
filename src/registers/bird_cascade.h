// A bird's changed ring, member, colour or sex carried into the tables that repeat
// it: the race files of the settled races (a row found by the bird's old key),
// `BestBird4` (the ring only) and the seven REDEV tables (the ring and the sex).
// Every table is opened before the first write and every new key is checked free
// before the first write, so a clash or a table that cannot be opened leaves all of
// them as they were. The change is one job unit over every table it reaches
// (store/job_unit.h): after an error or a kill they all hold the old ring or all
// the new. Open and unflown races are not touched.
#pragma once
#include "bird_register.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace registers {

inline constexpr const char* bestBirdTable = "BestBird4";
// The REDEV distance and sum tables, in the order a change reaches them.
inline constexpr const char* redevTables[] = {"RedevShort",    "RedevMiddle",    "RedevLong",  "RedevShortSum",
                                              "RedevMiddleSum", "RedevLongSum", "RedevAllSum"};

// The name of the job that changes the bird, should a kill leave it to be put back.
std::string birdChangeJob(const BirdDetail& bird);

class BirdChangeCascade {
public:
    // Opens the race file of every race whose `Flown` is "Y" (a settled race
    // without its file is passed over), `BestBird4` and the REDEV tables.
    explicit BirdChangeCascade(const std::string& database);
    ~BirdChangeCascade();

    // The file of the first table in which a row of the bird `from` would take a
    // key that another row holds once it carries `to`; nothing when all are free.
    std::optional<std::string> clash(const BirdDetail& from, const BirdDetail& to);

    // Race rows keyed by `from` get the member number, ring, `BirdColour` and
    // `BirdSex` of `to`, and `toMemberName` when the bird goes to another member (a
    // row never shows one member's number with another's name); `BestBird4` rows of
    // the ring get the new ring (their member name, sex and colour stay); REDEV rows
    // of the ring get the new ring and `BirdSex`. Returns the rows changed. Run inside
    // the caller's job unit, when one is open, it is part of that.
    int run(const BirdDetail& from, const BirdDetail& to, const std::string& toMemberName);

private:
    std::string m_database;
    std::vector<std::unique_ptr<store::Table>> m_races;
    std::unique_ptr<store::Table> m_bestBirds;
    std::vector<std::unique_ptr<store::Table>> m_redev;
};

}
