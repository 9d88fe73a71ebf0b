// Race files for the award passes: each bird with its own club, club counts and
// club place, so one race can hold clubs of different sizes.
#pragma once
#include "schemes_fixture.h"

#include <string>
#include <vector>

class AwardTest : public SchemesTest {
public:
    struct Entry {
        std::string memNo;
        std::string ringNo;
        std::string year;
        long long clubPosition;
        double distance;
        long long clubMembers = 9;
        long long clubPigeons = 60;
        long long shipped = 10;
        std::string club = "Kestrels";
        double velocity = 0;   // 0: from the place, faster for a better place
        std::string letters = "ZA";
        // Further fields, written last.
        testsupport::FieldValues more = {};
    };

protected:
    static constexpr int year = 2026;

    void addAwardRace(const std::string& race, const std::vector<Entry>& entries) const;
    // One row of an award table: ring "100" "ZA" "2020" of member "M 1" of "Kestrels"
    // unless `more` says otherwise.
    void addAward(const std::string& table, const std::string& race, double distance, double points,
                  long long flyers = 9, const testsupport::FieldValues& more = {}) const;
    // Rows of a table as "field=value" texts of the fields named, in primary key order.
    std::vector<std::string> fieldsOf(const std::string& table, const std::vector<std::string>& fields) const;
    // The tables of the list that hold rows, by their catalogue names.
    template <class List>
    std::vector<std::string> filled(const List& tables) const
    {
        std::vector<std::string> out;
        for (const char* t : tables)
            if (rowCount(t) > 0)
                out.push_back(catalogueName(t));
        return out;
    }
    std::string catalogueName(const std::string& table) const;
};
