#include "dbase_snapshot.h"
#include "errors.h"
#include "field_values.h"
#include "table_file.h"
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
    // A character field is blank exactly when its text reads empty (or not at all,
    // in a cut-off file): one read where asking first would read it twice.
    if (DBFGetNativeFieldType(h, col) == 'C') {
        const char* text = DBFReadStringAttribute(h, row, col);
        return text && *text ? Value{trimmedRight(text)} : Value{};
    }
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

TableDef layoutOf(DBFHandle h, const std::string& dbfPath)
{
    TableDef def;
    def.name = std::filesystem::path(dbfPath).stem().string();
    for (int i = 0; i < DBFGetFieldCount(h); ++i)
        def.fields.push_back(fieldOf(h, i));
    if (def.fields.empty())
        throw EngineError("The dBASE file has no fields.\nTable: " + dbfPath);
    return def;
}
}

TableDef dbaseLayout(const std::string& dbfPath)
{
    return layoutOf(openDbf(dbfPath).get(), dbfPath);
}

void snapshotDbase(const std::string& dbfPath, const std::string& tablePath)
{
    const Dbf dbf = openDbf(dbfPath);
    DBFHandle h = dbf.get();
    const TableDef def = layoutOf(h, dbfPath);
    const std::string label = tableLabel(tablePath);
    const int records = DBFGetRecordCount(h);
    int record = 0;
    // Written with the layout in one commit, as a table object's posts would
    // store them. The copy goes when its table closes: a crash loses nothing
    // worth a disk sync.
    TableFile::create(tablePath, def, TableFile::Durability::Scratch, [&](Row& row) {
        while (record < records && DBFIsRecordDeleted(h, record))
            ++record;
        if (record == records)
            return false;
        row.clear();
        for (size_t col = 0; col < def.fields.size(); ++col) {
            const FieldDef& f = def.fields[col];
            row.push_back(toStored(f, cellOf(h, record, static_cast<int>(col), f), label));
        }
        ++record;
        return true;
    });
}

}
