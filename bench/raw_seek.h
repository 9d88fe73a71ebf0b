// The baseline of a find followed by a move to the next row on a key whose
// leading fields hardly vary: a bird table keyed on "Letters;Year;RingNo" with one
// letters value and one year, in plain SQLite. The found row and the next are
// read in one seek, at or after a row value over the whole key, as the store
// reads a find that it expects a next to follow.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;

namespace bench {

// Letters, Year and RingNo of the bird number `row`: the same letters and year for all.
struct BirdKey {
    std::string letters, year, ringNo;
};
BirdKey birdKey(std::int64_t row);
std::string birdColour(std::int64_t row);

class RawSeek {
public:
    RawSeek(const std::string& path, std::int64_t rows);   // creates the table with its rows
    ~RawSeek();
    RawSeek(const RawSeek&) = delete;
    RawSeek& operator=(const RawSeek&) = delete;

    // For each key: finds its row, then reads the row after it. Returns the rows
    // read after a find.
    std::int64_t findThenNext(const std::vector<BirdKey>& keys, std::size_t& checksum);

private:
    sqlite3* m_db = nullptr;
};

}
