// The pre-race capture of the club "Kestrels" (members 12 Jan Smit and 21 Piet
// Botha): nominations and pool templates of the programme's races, and a reader
// of a race file's rows.
#pragma once
#include "birds_fixture.h"

#include <string>
#include <vector>

class PreRaceTest : public BirdsTest {
protected:
    void addNomination(const std::string& race, const std::string& name, const std::string& level = "Club",
                       const std::string& type = "Normal Nomination") const;
    void addProgressivePool(const std::string& level, double amount) const;
    void addNormalPool(const std::string& level, const std::string& name, double value) const;
    // Every race-file row in key order as "Field=value" of the fields that hold something.
    std::vector<std::string> raceRows(const std::string& race) const;
    // "MemNo RingNo Letters Year MemberName" of every register row, in key order.
    std::vector<std::string> registerRows() const;
    std::string flown(const std::string& race) const;
};
