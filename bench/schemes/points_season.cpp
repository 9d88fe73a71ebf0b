/*
 * Extends the season's race rows with nomination, sex, colour and clock fields, and makes the
 * register, list and member rows of the points schemes. The scheme names tie these together: the
 * list rows and the member rows repeat names from the table of schemes, so a renamed scheme has to
 * be changed in each place.
 */
#include "points_season.h"

#include "season.h"
#include "store/value.h"

namespace bench {

namespace {

// The words in which the schemes differ; pointsSchemes adds the values they have in common.
struct SchemeWords {
    const char* name;
    const char* member;
    const char* bird;
    const char* basis;
    std::int64_t places;
    const char* placeVar;
};

// The first name ends in a space, which goes into the register as it stands.
constexpr SchemeWords schemes[] = {
    {"Best Bird - 25% ", "All", "Best", "All", 0, "25%"},   {"Club All Gold", "All", "Gold", "All", 50, ""},
    {"Club FirstN", "All", "All", "FirstN", 50, ""},        {"Club One Bird", "All", "Best1", "FirstN", 50, ""},
    {"Club SelectS", "SelectS", "All", "FirstN", 20, ""},   {"Club Second", "All", "All", "Second", 50, ""},
    {"Club Spes1A", "All", "All", "Spes1A", 0, ""},         {"Club Spes2", "All", "All", "Spes2", 50, ""},
};

// Points fall by one with each number: 10 rows from top 11 give number 1 ten points and number 10
// one point. Keep top above rows, or the last points reach zero.
std::vector<store::FieldValues> listRows(const char* scheme, int rows, int top)
{
    std::vector<store::FieldValues> out;
    for (int n = 1; n <= rows; ++n)
        out.push_back({{"SchemeName", scheme}, {"Number", std::int64_t{n}}, {"Points", std::int64_t{top - n}}});
    return out;
}

}

std::vector<store::FieldValues> pointsSeasonRaceRows(int race)
{
    std::vector<store::FieldValues> rows = seasonRaceRows(race);
    // The remainder keeps the day between 2 and 26 May, so race 25 falls on the same day as race
    // 0.
    const double day = store::encodeDate(2026, 5, 2 + race % 25);
    const double release = store::encodeTime(6, 30, 0);
    for (std::size_t bird = 0; bird < rows.size(); ++bird) {
        auto& row = rows[bird];
        // Both fields must be in the row: a velocity left at 0 would be divided by below.
        double velocity = 0, distance = 0;
        for (const auto& [field, value] : row) {
            if (field == "Velocity")
                velocity = std::get<double>(value);
            if (field == "Distance")
                distance = std::get<double>(value);
        }
        // Metres divided by metres per minute give minutes, and 1,440 minutes make a day. 300 km
        // at 1,200 takes 250 minutes, so a bird released at 6:30 is clocked at 10:40.
        const double clocked = release + distance * 1000 / velocity / (24 * 60);
        // The clock date stays the release day, which agrees with the combined time only while the
        // clocked fraction is below 1. The clock variation runs from -2 to 2; the cast to int
        // comes before the subtraction, because an unsigned remainder of 0 would wrap around.
        row.insert(row.end(), {{"ClubNom", bird % 3 == 0 ? "Gold#1" : "Silver#2"},
                               {"BirdSex", bird % 2 == 0 ? "C" : "H"},
                               {"BirdColour", "BB"},
                               {"ReleaseDate", day},
                               {"ReleaseTime", release},
                               {"BirdClockDate", day},
                               {"BirdClockTime", clocked},
                               {"BirdClockDateTime", day + clocked},
                               {"StartClockDateTime", day + store::encodeTime(5, 0, 0)},
                               {"EndClockDateTime", day + store::encodeTime(20, 0, 0)},
                               {"ClockVar", std::int64_t(static_cast<int>(bird % 5) - 2)}});
    }
    return rows;
}

std::vector<store::FieldValues> pointsSchemes()
{
    std::vector<store::FieldValues> rows;
    for (const SchemeWords& s : schemes)
        rows.push_back({{"SchemeName", s.name},
                        {"Race", "All"},
                        {"Member", s.member},
                        {"Bird", s.bird},
                        {"Award", "Points"},
                        {"PointBasis", s.basis},
                        {"Places", s.places},
                        {"PlaceVar", s.placeVar},
                        {"Calc", "Y"}});
    return rows;
}

std::vector<store::FieldValues> pointsSecondList() { return listRows("Club Second", 10, 11); }

std::vector<store::FieldValues> pointsSpecialList()
{
    std::vector<store::FieldValues> rows = listRows("Club Spes2", 101, 102);
    // Both special schemes get the same scale, from 101 points for number 1 down to 1 point for
    // number 101.
    for (auto& row : listRows("Club Spes1A", 101, 102))
        rows.push_back(std::move(row));
    return rows;
}

std::vector<store::FieldValues> pointsSchemeMembers()
{
    std::vector<store::FieldValues> rows;
    // Lists members 10000 to 10049, the same range that isSchemeMember tests.
    for (int member = 0; member < kSchemeMembers; ++member)
        rows.push_back({{"SchemeName", selectedMembersScheme()},
                        {"MemNo", std::to_string(10000 + member)},
                        {"MemberName", "Member " + std::to_string(member)}});
    return rows;
}

// Must equal the name of the "SelectS" entry in the table of schemes.
std::string selectedMembersScheme() { return "Club SelectS"; }

// "10049" is a member and "10050" is not. The text must start with a number, since std::stoi
// throws otherwise.
bool isSchemeMember(const std::string& memNo)
{
    const int n = std::stoi(memNo) - 10000;
    return n >= 0 && n < kSchemeMembers;
}

}
