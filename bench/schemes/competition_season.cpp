/*
 * Takes the division season's race rows and adds what the competitions read: places, level totals,
 * sexes, nominations and new ring years. It also makes the matching programme, scheme, nomination,
 * club and member rows. The parts fit together through shared values: member numbers start at
 * 10000, and the nomination names in the race rows are the ones offered for each race.
 */
#include "competition_season.h"

#include "season.h"

#include <algorithm>
#include <numeric>

namespace bench {

namespace {

// The row must hold the field, as the search result is used without a check for the end. The
// reference points into the row, so read it before adding fields.
const store::Value& field(const store::FieldValues& row, const char* name)
{
    return std::find_if(row.begin(), row.end(), [&](const auto& f) { return f.first == name; })->second;
}

// Chosen by member, so all birds of one member share a ring year: member 0 gets 2023, member 1
// gets 2026, member 2 gets 2025, member 3 again 2023.
const char* yearOf(int member)
{
    static const char* const years[] = {"2023", "2026", "2025"};
    return years[member % 3];
}

}

std::vector<store::FieldValues> competitionRaceRows(int race)
{
    std::vector<store::FieldValues> rows = divisionRaceRows(race, kRaceBirds);
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts row numbers and leaves the rows where they are. The stable sort gives birds of equal
    // velocity their places in row order, so the result is the same in every run.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::get<double>(field(rows[a], "Velocity")) > std::get<double>(field(rows[b], "Velocity"));
    });
    for (std::size_t n = 0; n < order.size(); ++n) {
        // The row with the n-th highest velocity. If order starts 2, 0, 1, then row 2 gets place 1
        // and row 0 place 2.
        store::FieldValues& row = rows[order[n]];
        // Undoes the numbering of competitionMembers: "10007" is member 7.
        const int member = std::stoi(std::get<std::string>(field(row, "MemNo"))) - 10000;
        const auto place = static_cast<std::int64_t>(n + 1);
        // The season's rows already have a year, so it is overwritten; appending would leave the
        // field in the row twice.
        for (auto& [name, value] : row)
            if (name == "Year")
                value = std::string(yearOf(member));
        row.emplace_back("Position", place);
        row.emplace_back("DivPosition", place);
        row.emplace_back("DivPigeons", std::int64_t{kRaceBirds});
        row.emplace_back("DivMembers", std::int64_t{kSeasonMembers});
        row.emplace_back("BirdsShipped", std::int64_t{kDivisionBirdsPerMember});
        // Sex and nomination go by the row's number, not its place: row 4 is "H" and nominated,
        // row 5 is "C" and is not.
        row.emplace_back("BirdSex", std::string(order[n] % 2 ? "C" : "H"));
        row.emplace_back("DivNom", std::string(order[n] % 4 ? "" : "L1#6T1#4"));
    }
    return rows;
}

std::vector<store::FieldValues> competitionProgramme()
{
    std::vector<store::FieldValues> rows;
    for (int race = 0; race < kSeasonRaces; ++race)
        rows.push_back({{"RaceName", seasonRaceName(race)},
                        {"RaceType", "Normal Program Races"},
                        {"Flown", "N"},
                        {"Members", std::int64_t{kSeasonMembers}},
                        {"Pigeons", std::int64_t{kRaceBirds}}});
    return rows;
}

std::vector<store::FieldValues> competitionSchemes()
{
    // Sets the calculation flag on every scheme. A scheme here has a fixed number of places, a
    // percentage, or neither: "Inter One" has 500, "Inter Two" has "10%".
    const auto scheme = [](const char* name, const char* award, std::int64_t places, const char* placeVar) {
        return store::FieldValues{{"SchemeName", std::string(name)}, {"Award", std::string(award)},
                                  {"Places", places},                {"PlaceVar", std::string(placeVar)},
                                  {"Calc", std::string("Y")}};
    };
    return {scheme("Ace", "Ace", 0, ""),         scheme("Inter One", "Inter1", 500, ""),
            scheme("Inter Three", "Inter3", 500, ""), scheme("Inter Two", "Inter2", 0, "10%"),
            scheme("Loft", "Loft", 0, ""),       scheme("Saplo", "Saplo", 0, ""),
            scheme("Team", "Team", 0, "")};
}

std::vector<store::FieldValues> competitionNominations()
{
    std::vector<store::FieldValues> rows;
    // Two rows for each race. "L1" and "T1" must match the names inside the "DivNom" text of the
    // race rows.
    for (int race = 0; race < kSeasonRaces; ++race)
        for (const auto& [name, type] : {std::pair{"L1", "UPR Loft Competition"}, std::pair{"T1", "UPR Team Competition"}})
            rows.push_back({{"RaceName", seasonRaceName(race)},
                            {"NomName", std::string(name)},
                            {"NomsType", std::string(type)},
                            {"NomsLevel", std::string("Division/Group")}});
    return rows;
}

std::vector<store::FieldValues> competitionClubs()
{
    std::vector<store::FieldValues> rows;
    for (int club = 0; club < kDivisionClubs; ++club)
        rows.push_back({{"OrgName", divisionClubName(club)}});
    return rows;
}

std::vector<store::FieldValues> competitionMembers()
{
    std::vector<store::FieldValues> rows;
    for (int member = 0; member < kSeasonMembers; ++member)
        rows.push_back({{"MemNo", std::to_string(10000 + member)}, {"MemberName", "Member " + std::to_string(member)}});
    return rows;
}

}
