#include "raw_sql.h"

#include <sqlite3.h>

#include <stdexcept>
#include <variant>

namespace bench {

Statement::Statement(sqlite3* db, const std::string& sql)
{
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &m_st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

Statement::~Statement()
{
    sqlite3_finalize(m_st);
}

void bindRow(sqlite3_stmt* st, const std::vector<store::Value>& values)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int at = static_cast<int>(i) + 1;
        const auto& v = values[i];
        if (const auto* s = std::get_if<std::string>(&v))
            sqlite3_bind_text(st, at, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
        else if (const auto* n = std::get_if<std::int64_t>(&v))
            sqlite3_bind_int64(st, at, *n);
        else if (const auto* d = std::get_if<double>(&v))
            sqlite3_bind_double(st, at, *d);
        else
            sqlite3_bind_null(st, at);
    }
}

void exec(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "sqlite error";
        sqlite3_free(error);
        throw std::runtime_error(message + " in " + sql);
    }
}

}
