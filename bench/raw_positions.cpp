/*
 * Numbers a race table in velocity order and posts single rows to it, on a connection the object
 * either opened itself or borrowed. The numbering reads along one statement and writes through
 * another on the same connection while the first is still open. That works because the updates
 * change neither the sort columns nor the rowid, so no row can move within the walk.
 */
#include "raw_positions.h"
#include "raw_sql.h"
#include "raw_unit.h"

#include <sqlite3.h>

#include <stdexcept>

namespace bench {

namespace {

// 0 for an empty position.
std::int64_t position(sqlite3_stmt* st, int column)
{
    return sqlite3_column_type(st, column) == SQLITE_NULL ? 0 : sqlite3_column_int64(st, column);
}

void bindPosition(sqlite3_stmt* st, int at, std::int64_t place)
{
    if (place == 0)
        sqlite3_bind_null(st, at);
    else
        sqlite3_bind_int64(st, at, place);
}

}

RawPositions::RawPositions(const std::string& path, std::string table)
    : m_db(openDatabase(path)), m_table(std::move(table))
{
}

// The connection stays the caller's: with m_owned false the destructor leaves it open.
RawPositions::RawPositions(sqlite3* db, std::string table) : m_db(db), m_table(std::move(table)), m_owned(false) {}

RawPositions::~RawPositions()
{
    if (m_owned)
        sqlite3_close(m_db);
}

void RawPositions::insertRow(const std::vector<store::Value>& values)
{
    std::string sql = "INSERT INTO \"" + m_table + "\" VALUES (";
    for (std::size_t i = 0; i < values.size(); ++i)
        sql += i ? ", ?" : "?";
    Statement st(m_db, sql + ")");
    // Binds by pointer into `values`, which the caller's reference keeps alive through the step
    // below.
    bindRow(st, values);
    if (sqlite3_step(st) != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(m_db));
}

std::int64_t RawPositions::renumber(bool clubToo)
{
    RawTransaction numbering(m_db);
    // Only the columns the numbering reads, along the velocity index, whose
    // key tie-breakers give the order without a sort.
    const std::string table = "\"" + m_table + "\"";
    Statement walk(m_db, "SELECT rowid, \"Letters\", \"Position\", \"ClubPosition\" FROM " + table
                             + " ORDER BY \"Velocity\" DESC, \"MemNo\", \"Letters\", \"Year\", \"RingNo\", rowid");
    Statement update(m_db, "UPDATE " + table + " SET \"Position\" = ?, \"ClubPosition\" = ? WHERE rowid = ?");
    Statement updatePosition(m_db, "UPDATE " + table + " SET \"Position\" = ? WHERE rowid = ?");
    const int lettersColumn = 1, positionColumn = 2, clubColumn = 3;
    std::int64_t numbered = 0, written = 0;
    while (sqlite3_step(walk) == SQLITE_ROW) {
        const auto* letters = reinterpret_cast<const char*>(sqlite3_column_text(walk, lettersColumn));
        const bool failed = letters && std::string(letters) == "NoRing";
        // Failed rows do not advance the counter: three rows of which the second is "NoRing" get
        // 1, empty, 2.
        const std::int64_t place = failed ? 0 : ++numbered;
        // An empty position reads as 0, the place of a failed row, so a failed row that is already
        // empty is not written again.
        const bool change = position(walk, positionColumn) != place ||
                            (clubToo && position(walk, clubColumn) != place);
        if (!change)
            continue;
        sqlite3_stmt* st = clubToo ? static_cast<sqlite3_stmt*>(update) : static_cast<sqlite3_stmt*>(updatePosition);
        bindPosition(st, 1, place);
        if (clubToo)
            bindPosition(st, 2, place);
        // The rowid follows the places: placeholder 3 when both columns are set, 2 when only the
        // position is.
        sqlite3_bind_int64(st, clubToo ? 3 : 2, sqlite3_column_int64(walk, 0));
        if (sqlite3_step(st) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        // SQLite refuses new bindings on a stepped statement until it is reset.
        sqlite3_reset(st);
        ++written;
    }
    numbering.commit();
    return written;
}

}
