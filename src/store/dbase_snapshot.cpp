#include "dbase_snapshot.h"
#include "errors.h"
#include "table_file.h"
#include "table.h"
#include "text_format.h"
#include "value.h"

#include <shapefil.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace store {

namespace {
struct DbfCloser {
    void operator()(DBFInfo* h) const { DBFClose(h); }
};
using Dbf = std::unique_ptr<DBFInfo, DbfCloser>;

Dbf openDbf(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw EngineError("Table does not exist.\nTable: " + path);
    Dbf h(DBFOpen(path.c_str(), "rb"));
    if (!h)
        throw EngineError("Not a dBASE file.\nTable: " + path);
    return h;
}

std::string trimmedRight(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

FieldDef fieldOf(DBFHandle h, int i)
{
    char name[XBASE_FLDNAME_LEN_READ + 1] = {};
    int width = 0, decimals = 0;
    const DBFFieldType type = DBFGetFieldInfo(h, i, name, &width, &decimals);
    FieldDef f;
    f.name = name;
    switch (type) {
    case FTString: f.type = FieldType::String; f.size = width > 0 ? width : 1; break;
    case FTInteger: f.type = width > 9 ? FieldType::Float : FieldType::Integer; break;
    case FTDouble: f.type = FieldType::Float; break;
    case FTDate: f.type = FieldType::Date; break;
    default: f.type = FieldType::String; f.size = width > 0 ? width : 1; break;
    }
    return f;
}

Value cellOf(DBFHandle h, int row, int col, const FieldDef& f)
{
    if (DBFIsAttributeNULL(h, row, col))
        return Value{};
    switch (f.type) {
    case FieldType::Integer: return static_cast<std::int64_t>(DBFReadIntegerAttribute(h, row, col));
    case FieldType::Float: return DBFReadDoubleAttribute(h, row, col);
    case FieldType::Date: {
        // Stored as "yyyymmdd".
        const std::string d = DBFReadStringAttribute(h, row, col);
        if (d.size() != 8)
            return Value{};
        const int y = std::atoi(d.substr(0, 4).c_str()), m = std::atoi(d.substr(4, 2).c_str()),
                  day = std::atoi(d.substr(6, 2).c_str());
        if (y <= 0 || m < 1 || m > 12 || day < 1 || day > 31)
            return Value{};
        return encodeDate(y, m, day);
    }
    // The bytes as the file holds them: the store reads text that is no UTF-8 as Windows-1252.
    default: return trimmedRight(DBFReadStringAttribute(h, row, col));
    }
}
}

TableDef dbaseLayout(const std::string& dbfPath)
{
    Dbf h = openDbf(dbfPath);
    TableDef def;
    def.name = std::filesystem::path(dbfPath).stem().string();
    for (int i = 0; i < DBFGetFieldCount(h.get()); ++i)
        def.fields.push_back(fieldOf(h.get(), i));
    if (def.fields.empty())
        throw EngineError("The dBASE file has no fields.\nTable: " + dbfPath);
    return def;
}

void snapshotDbase(const std::string& dbfPath, const std::string& tablePath)
{
    const TableDef def = dbaseLayout(dbfPath);
    Dbf h = openDbf(dbfPath);
    const std::filesystem::path target(tablePath);
    // The copy goes when its table closes: a crash loses nothing worth a disk sync.
    TableFile::create(tablePath, def, TableFile::Durability::Scratch);
    Table copy(target.parent_path().string(), target.filename().string());
    copy.open();
    if (const auto file = TableFile::live(tablePath))
        file->exec("PRAGMA synchronous=OFF");
    Transaction tx(copy);
    for (int row = 0; row < DBFGetRecordCount(h.get()); ++row) {
        if (DBFIsRecordDeleted(h.get(), row))
            continue;
        copy.append();
        for (size_t col = 0; col < def.fields.size(); ++col)
            copy.setValue(def.fields[col].name, cellOf(h.get(), row, static_cast<int>(col), def.fields[col]));
        copy.post();
    }
    tx.commit();
}

}
