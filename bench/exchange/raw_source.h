// What the raw import baselines share to read another organisation's file of
// this edition: the file opened immutable (nothing written beside it), its rows
// read once with only the columns a job needs, and the check that every value
// fits the target's layout before the first write; and the spelling of column
// lists in SQL.
#pragma once
#include "store/table_def.h"
#include "store/value.h"

#include <cstddef>
#include <string>
#include <vector>

struct sqlite3;

namespace bench {

using Values = std::vector<store::Value>;

// The file opened read-only and immutable; throws std::runtime_error when it cannot.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    sqlite3* db() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// The quoted names of `fields` from `from` on, separated by commas.
std::string fieldList(const std::vector<std::string>& fields, std::size_t from = 0);
// n placeholders separated by commas.
std::string marks(std::size_t n);
// " WHERE a = ? AND b = ?" over the first `keyFields` fields.
std::string keyWhere(const std::vector<std::string>& fields, std::size_t keyFields);

// Every row of the file, its columns those of `fields`, in the order of the first `keyFields`.
std::vector<Values> readAll(const std::string& path, const std::vector<std::string>& fields, std::size_t keyFields);

// True when every value of the rows (columns `fields`) fits its field of `def`.
bool allFit(const std::vector<Values>& rows, const std::vector<std::string>& fields, const store::TableDef& def);

}
