// Table files laid with SQL of their own, as someone who lays a file for the
// program to open would write it: raw SQLite on the file, nothing of the store.
#pragma once
#include <string>
#include <vector>

namespace testsupport {

// Runs `sql` on the file (made when missing); "" when it ran, else SQLite's
// words. With `leaveLog`, what was committed stays in the file's log, not folded
// back at the close.
std::string plantSql(const std::string& path, const std::string& sql, bool leaveLog = false);

// SQL that drops a table file's layout table and lays in its place a view whose
// rows never end.
std::string endlessLayoutView();

// SQL a file is laid with that runs when the program reads or writes it, and the
// words the refusal names it by.
struct PlantedSql {
    const char* what;
    std::string sql;
    const char* named;
};
// A layout that never ends, and a trigger that deletes rows.
std::vector<PlantedSql> sqlThatWouldRun();

}
