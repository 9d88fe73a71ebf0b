// Scheme result tables filled by hand: flown races in date order, a scheme's
// points rows, its listed races and members, and a register row to build from.
#pragma once
#include "schemes_fixture.h"
#include "schemes/scheme_register.h"

#include <string>

class SchemeSheetsTest : public SchemesTest {
protected:
    // A `RaceMap1` row; races are dated in the order they are added.
    void addFlownRace(const std::string& race, const std::string& type = "Normal Program Races",
                      const std::string& flown = "Y");
    // A `MainPointsRecord1` row of the scheme (member rows: empty sub-name).
    void addPoints(const std::string& scheme, const std::string& memNo, const std::string& race, long long points,
                   double uniRates = 0, const std::string& club = "Kestrels", const std::string& subName = "",
                   const std::string& name = "") const;
    void addListedRace(const std::string& scheme, const std::string& race) const;
    void addSchemeMember(const std::string& scheme, const std::string& memNo, const std::string& part = "Y",
                         const std::string& name = "") const;

    // Empties the tables above, for the next case of a table.
    void emptySchemeTables() const;

    static schemes::SchemeRow scheme(const std::string& name, const std::string& award = "Points",
                                     const std::string& bird = "All", const std::string& pointBasis = "FirstN");
    std::vector<std::string> sheet(const std::string& field, const std::string& index = "Pon3") const;

private:
    int m_races = 0;
};
