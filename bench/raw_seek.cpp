#include "raw_seek.h"
#include "raw_sql.h"

#include <sqlite3.h>

#include <stdexcept>

namespace bench {

namespace {

// Copied: callers pass texts that are gone before the statement steps.
void bindKey(Statement& st, const std::string& letters, const std::string& year, const std::string& ringNo)
{
    st.bind(1, letters).bind(2, year).bind(3, ringNo);
}

}

BirdKey birdKey(std::int64_t row)
{
    std::string ring = std::to_string(row * 7 + 1000);
    ring.insert(0, ring.size() < 7 ? 7 - ring.size() : 0, '0');
    return {"ZA", "2025", ring};
}

std::string birdColour(std::int64_t row)
{
    static const char* const colours[] = {"BB", "BC", "RC", "BCP", "MEAL"};
    return colours[row % 5];
}

RawSeek::RawSeek(const std::string& path, std::int64_t rows)
{
    m_db = openDatabase(path);
    exec(m_db, "DROP TABLE IF EXISTS birds");
    exec(m_db, "CREATE TABLE birds(rid INTEGER PRIMARY KEY, letters TEXT, year TEXT, ringno TEXT, colour TEXT)");
    exec(m_db, "CREATE UNIQUE INDEX birds_key ON birds(letters, year, ringno)");
    exec(m_db, "BEGIN");
    {
        Statement insert(m_db, "INSERT INTO birds(letters, year, ringno, colour) VALUES(?, ?, ?, ?)");
        for (std::int64_t row = 0; row < rows; ++row) {
            const BirdKey key = birdKey(row);
            bindKey(insert, key.letters, key.year, key.ringNo);
            insert.bind(4, birdColour(row));
            if (sqlite3_step(insert) != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(m_db));
            sqlite3_reset(insert);
        }
    }
    exec(m_db, "COMMIT");
    // Closed and opened again, as the store's fixture is written, closed, then
    // opened for the job: the job begins on a file whose log was folded back at
    // the close and not written since.
    sqlite3_close(m_db);
    m_db = openDatabase(path);
}

RawSeek::~RawSeek()
{
    sqlite3_close(m_db);
}

std::int64_t RawSeek::findThenNext(const std::vector<BirdKey>& keys, std::size_t& checksum)
{
    // The row at or after the key and the one after it, in one seek: the first is
    // the found row when it holds the key.
    Statement findWithNext(m_db, "SELECT colour, letters = ?1 AND year = ?2 AND ringno = ?3 FROM birds WHERE "
                                 "(letters, year, ringno) >= (?1, ?2, ?3) ORDER BY letters, year, ringno LIMIT 2");
    std::int64_t seen = 0;
    for (const auto& key : keys) {
        bindKey(findWithNext, key.letters, key.year, key.ringNo);
        if (sqlite3_step(findWithNext) == SQLITE_ROW && findWithNext.integer(1) != 0) {
            checksum += findWithNext.text(0).size();
            if (sqlite3_step(findWithNext) == SQLITE_ROW) {
                checksum += findWithNext.text(0).size();
                ++seen;
            }
        }
        sqlite3_reset(findWithNext);
    }
    return seen;
}

}
