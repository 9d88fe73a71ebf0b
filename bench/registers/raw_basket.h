// The baseline of basketing: the same reads and writes as the basketing engine,
// done with prepared statements on plain SQLite files laid out as the store lays
// them out (RawFile of raw_registers.h), each committed as often as the engine
// commits: a post each, the allotment's two marks in one unit, the basketing
// list in one unit. The basket and the two basket-number tables stay open across
// jobs, as the basketing window keeps them.
#pragma once
#include "raw_registers.h"

#include <memory>
#include <string>
#include <vector>

namespace bench {

struct RawBasketBird {
    std::string memNo, name, ringNo, sex;
};

class RawBasket {
public:
    explicit RawBasket(std::string folder) : m_registers(std::move(folder)) {}
    const RawRegisters& registers() const { return m_registers; }
    // From here to the object's end `BirdBasket` and the hen and cock basket
    // numbers stay open, as the basketing window keeps them: the jobs below open
    // none of them again.
    void holdWindowTables();

    // Per bird: both basket tables looked at for a row, the duplicate look-up, the
    // next basket of its sex, a first mark where none is, the allotment (the
    // taken basket's mark cleared and the next one marked, one unit) and the
    // append. Returns the birds basketed.
    int basket(const std::string& race, const std::vector<RawBasketBird>& birds) const;
    // Deletes the race's basketed birds, one unit.
    void removeRace(const std::string& race) const;
    // `BasketTemp` emptied and given the member's 17-field rows of the race, one unit.
    // Returns the rows copied.
    int basketList(const std::string& race, const std::string& memNo) const;

private:
    RawRegisters m_registers;
    std::unique_ptr<RawFile> m_basket, m_hens, m_cocks;
};

}
