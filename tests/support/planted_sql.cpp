#include "planted_sql.h"

#include <sqlite3.h>

namespace testsupport {

std::string plantSql(const std::string& path, const std::string& sql, bool leaveLog)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const std::string why = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return why;
    }
    if (leaveLog)
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    std::string why = rc == SQLITE_OK ? "" : (err ? err : "failed");
    sqlite3_free(err);
    sqlite3_close(db);
    return why;
}

std::string endlessLayoutView()
{
    return "DROP TABLE meta; CREATE VIEW meta(k, v) AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
           "FROM r) SELECT 'fields', 'F' || n || char(9) || 'String' || char(9) || '10' FROM r;";
}

std::vector<PlantedSql> sqlThatWouldRun()
{
    return {
        {"a layout that never ends", endlessLayoutView(), "holds a view meta"},
        {"a trigger that deletes rows", "CREATE TRIGGER wipe AFTER INSERT ON data BEGIN DELETE FROM data; END;",
         "holds a trigger wipe"},
    };
}

}
