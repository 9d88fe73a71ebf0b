// The baselines of the year book's result import and result document. The
// import: each club's race file opened read-only, read in velocity order with only
// the columns the job reads, each row within the limit inserted into
// `OldBirdResult` unless its key is there, one transaction per file. The
// document: `OldBirdResult` read in `FOldPos` order, the same document.xml bytes
// made of it and zipped through libzip, and the table emptied. SQL lives here
// only because this is what the jobs are measured against.
#pragma once
#include "raw_file.h"

#include "race/level.h"

#include <cstdint>
#include <memory>
#include <string>

namespace bench {

class RawYearbook {
public:
    // `target` is the file of `OldBirdResult` laid out for the level.
    RawYearbook(const std::string& target, race::Level level);

    // Inserts the file's rows whose level position is at most `limit`; returns how many.
    std::int64_t importRaceFile(const std::string& path, const std::string& raceName, std::int64_t limit);
    // Writes the result document of the table to `path`, empties the table and
    // returns the document.xml bytes.
    std::string writeDocument(const std::string& path);
    RawFile& results() { return *m_results; }

private:
    race::Level m_level;
    std::unique_ptr<RawFile> m_results;
};

}
