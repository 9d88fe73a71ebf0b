// The baseline of the pre-race capture: the reads and writes of writing one bird
// into a race file done with prepared statements on plain SQLite files laid out
// as the store lays them out (RawFile of raw_registers.h). Each bird commits on
// its own, as each Write posts on its own.
#pragma once
#include "raw_registers.h"

#include <memory>
#include <string>
#include <vector>

namespace bench {

struct CapturedRing {
    std::string memNo, memberName, letters, year, ringNo;
};

class RawCapture {
public:
    // `folder` holds `<table>.sqlite` files, the race file `<race>.sqlite` among them.
    RawCapture(const RawRegisters& files, const std::string& race);
    ~RawCapture();

    // Per bird: the register look-up of the ring as typed, the race's nominations,
    // the registration check, the race file's row looked up by its key and written
    // (updated or appended) with the seven strings built from `items`, and the
    // register's check before an append. Returns the race-file rows written.
    int capture(const std::vector<CapturedRing>& birds, const std::vector<std::string>& items);
    void emptyRace();

private:
    struct Files;
    std::unique_ptr<Files> m_files;
    std::string m_race;
};

}
