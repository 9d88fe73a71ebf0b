#include "connection_defences.h"

#include <sqlite3.h>

namespace store {

namespace {

// The longest statement the store makes is one bind mark per field of a layout,
// and its longest value a row of text fields at their widths: far below these.
constexpr int kMostSqlBytes = 1'000'000;
constexpr int kMostValueBytes = 100'000'000;

bool setFlag(sqlite3* db, int option, int wanted)
{
    int now = -1;
    return sqlite3_db_config(db, option, wanted, &now) == SQLITE_OK && now == wanted;
}

}

bool defendConnection(sqlite3* db)
{
    if (!setFlag(db, SQLITE_DBCONFIG_DEFENSIVE, 1) || !setFlag(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0))
        return false;
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, kMostSqlBytes);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMostValueBytes);
    return true;
}

}
