// The baseline: the clock table in plain SQLite, one file with the store's kind
// of layout (a row id, one column per field, the three indexes, a non-unique one
// ending in the key's fields), written with prepared statements: a key look-up
// per bird and an insert for each new one, all in one transaction, each value
// stored as the store stores it. SQL lives here only because this is what the
// store is measured against.
#pragma once
#include "raw_file.h"

#include "clocks/clock_record.h"

#include <string>
#include <vector>

namespace bench {

class RawClocks {
public:
    explicit RawClocks(const std::string& path);   // a fresh, empty table

    // Returns the birds written.
    int write(const std::vector<clocks::ClockRecord>& records);
    int rowCount();

private:
    RawFile m_file;
};

}
