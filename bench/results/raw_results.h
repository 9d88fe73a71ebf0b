// The baseline: a race result report written straight against SQLite, one file
// per table with the catalogue's columns and indexes, WAL with NORMAL sync as
// the store keeps them. It makes the same reads and writes as the results
// engine, with prepared statements and one transaction per pass: the limits
// walk (reset, then marks), at a combine the members' clubs, the board walk
// with the sort table appends and the ranks walk, the lofts, the renumbering,
// and the sheet in one unit. It works out the texts with the engine's own plain
// functions. SQL lives here only because this is what the engine is measured
// against.
#pragma once
#include "raw_file.h"
#include "result_race.h"

#include <memory>
#include <string>

namespace bench {

class RawResults {
public:
    RawResults(const std::string& folder, const ResultShape& shape);
    ~RawResults();
    RawResults(const RawResults&) = delete;
    RawResults& operator=(const RawResults&) = delete;

    // Creates the tables and writes the race, its members and the limit row.
    void createRace();
    void runReport();

private:
    void applyLimits();
    void takeMembersClubs();

    ResultShape m_shape;
    std::unique_ptr<RawFile> m_race, m_sheet, m_sort, m_members, m_schemes, m_count, m_fixed;
};

}
