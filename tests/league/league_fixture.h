// A club's folder with every catalogue table (the shared catalogue-folder fixture),
// and short ways to write races and performances and to read back what the league
// step wrote, all through the store.
#pragma once
#include "catalogue_folder.h"

#include <optional>
#include <string>
#include <vector>

class LeagueTest : public CatalogueFolder {
public:
    // One race result row. Letters "ZA" and year "2024" unless given; the member
    // code follows the ring so every row has its own key.
    struct Bird {
        std::string ringNo;
        double velocity = 0;
        std::optional<double> distance;
        std::optional<long long> pigeons;
        std::string letters = "ZA";
        std::string year = "2024";
        std::string member = "J Smith";
    };
    struct Performance {
        std::string ringNo, race;
        long long place = 0;
        double coefficient = 0;
        std::string flag;
        bool operator==(const Performance&) const = default;
    };
    struct Sum {
        std::string ringNo;
        double coefficient = 0;
        long long score = 0, scoreP = 0, pos = 0;
        std::optional<long long> scoreTot = std::nullopt;
        bool operator==(const Sum&) const = default;
    };

protected:
    void SetUp() override { apply(); }

    // A `RaceMap1` row and, unless `withFile` is false, the race file with these rows.
    void addRace(const std::string& race, const std::string& flown, const std::vector<Bird>& birds,
                 bool withFile = true) const;

    // The step as the worker window runs it, over this folder's race programme.
    void runStep(const std::string& mode) const;

    // Rows of a performance table in key order (ring, then race).
    std::vector<Performance> performances(const std::string& table) const;
    // Writes a performance directly, as an earlier step would have left it.
    void addPerformance(const std::string& table, const std::string& ringNo, const std::string& race,
                        double coefficient, const std::string& flag = "", double distance = 0) const;

    // Makes the table again, empty, without `field` (and without the index named
    // `index`), so that a step reading or writing that field fails.
    void recreateWithout(const std::string& table, const std::string& field, const std::string& index = "") const;

    // Rows of a sum table in the order of `index` ("" = ring order).
    std::vector<Sum> sums(const std::string& table, const std::string& index = "") const;
};

void PrintTo(const LeagueTest::Performance& p, std::ostream* os);
void PrintTo(const LeagueTest::Sum& s, std::ostream* os);
