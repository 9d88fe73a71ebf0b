#include "dbase_snapshot.h"
#include "errors.h"
#include "field_values.h"
#include "table_file.h"
#include "text_format.h"
#include "value.h"
#include "platform/path_walk.h"

#include <shapefil.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

namespace {
struct DbfCloser {
    void operator()(DBFInfo* h) const { DBFClose(h); }
};
using Dbf = std::unique_ptr<DBFInfo, DbfCloser>;

// The library opens by name: its open is pointed at the descriptor held while
// it runs, so it reads the very file judged, whatever the name leads to by then.
// Its look for a code page file beside it finds none; none is read.
thread_local int t_heldDbf = -1;

SAFile openHeldDbf(const char* name, const char* access)
{
    const std::string_view asked(name);
    if (t_heldDbf < 0 || !(asked.ends_with(".dbf") || asked.ends_with(".DBF")))
        return nullptr;
    const int fd = ::fcntl(t_heldDbf, F_DUPFD_CLOEXEC, 0);
    FILE* file = fd >= 0 ? ::fdopen(fd, access) : nullptr;
    if (!file && fd >= 0)
        ::close(fd);
    return reinterpret_cast<SAFile>(file);
}

// A dBASE file opened the one way and held.
struct OpenDbf {
    platform::HeldFd file;
    Dbf handle;
    std::uintmax_t size = 0;
};

OpenDbf openDbf(const std::string& path)
{
    OpenDbf dbf;
    platform::Opened opened = platform::openFile(path, O_RDONLY);
    if (!opened.ok())
        throw EngineError((opened.refusal.empty() ? std::string("Table does not exist.") : opened.refusal)
                          + "\nTable: " + path);
    dbf.file = std::move(opened.fd);
    struct stat st {};
    if (::fstat(dbf.file.get(), &st) != 0)
        throw EngineError("Cannot read the size of the dBASE file: " + std::generic_category().message(errno)
                          + ".\nTable: " + path);
    dbf.size = static_cast<std::uintmax_t>(st.st_size);
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = openHeldDbf;
    t_heldDbf = dbf.file.get();
    dbf.handle.reset(DBFOpenLL(path.c_str(), "rb", &hooks));
    t_heldDbf = -1;
    if (!dbf.handle)
        throw EngineError("Not a dBASE file.\nTable: " + path);
    return dbf;
}

// "record 2 of the 2", "records 2 to 5000 of the 5000": the records a file
// lacks, counted from 1.
std::string missingRecordsText(std::uintmax_t whole, std::uintmax_t counted)
{
    const std::string of = " of the " + std::to_string(counted) + " its header counts ";
    if (whole + 1 == counted)
        return "record " + std::to_string(counted) + of + "is";
    return "records " + std::to_string(whole + 1) + " to " + std::to_string(counted) + of + "are";
}

// Every record the header counts must be there whole. Read on regardless, a
// file broken off in a copy would give blank rows that an import takes as rows.
void checkWhole(DBFHandle h, std::uintmax_t size, const std::string& path)
{
    const auto counted = static_cast<std::uintmax_t>(DBFGetRecordCount(h));
    const auto header = static_cast<std::uintmax_t>(h->nHeaderLength);
    const auto length = static_cast<std::uintmax_t>(h->nRecordLength);
    if (length == 0 || size >= header + counted * length)
        return;
    const std::uintmax_t whole = size > header ? (size - header) / length : 0;
    throw EngineError("The dBASE file is not whole: " + missingRecordsText(whole, counted)
                      + " missing or cut short.\nTable: " + path);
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

// Where each field's bytes lie in a record: after the deletion mark, one field
// after another at the widths the header gives.
struct FieldBytes {
    char type;   // the native type letter: 'C', 'N', 'F', 'D', 'L' ...
    int offset, width;
};

std::vector<FieldBytes> fieldBytesOf(DBFHandle h)
{
    std::vector<FieldBytes> fields;
    int offset = 1;
    for (int i = 0; i < DBFGetFieldCount(h); ++i) {
        int width = 0, decimals = 0;
        DBFGetFieldInfo(h, i, nullptr, &width, &decimals);
        fields.push_back({DBFGetNativeFieldType(h, i), offset, width});
        offset += width;
    }
    return fields;
}

// dBASE pads text with blanks on the right (some writers with NULs). Leading
// blanks are part of the text: the importers decide what they mean.
std::string_view withoutPadding(std::string_view bytes)
{
    while (!bytes.empty() && (bytes.back() == ' ' || bytes.back() == '\0'))
        bytes.remove_suffix(1);
    return bytes;
}

std::string_view trimmed(std::string_view bytes)
{
    bytes = withoutPadding(bytes);
    while (!bytes.empty() && bytes.front() == ' ')
        bytes.remove_prefix(1);
    return bytes;
}

// A number field: blank is a number never entered, and so are the asterisks
// some writers put there instead; both are empty. Anything else must read whole
// as a number.
Value numberOf(std::string_view bytes, const FieldDef& f, int row, const std::string& dbfPath)
{
    const std::string_view text = trimmed(bytes);
    if (text.empty() || text.front() == '*')
        return Value{};
    const std::string_view digits = text.front() == '+' ? text.substr(1) : text;
    double d = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), d);
    const bool whole = f.type != FieldType::Integer || d == std::floor(d);
    if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(d) || !whole)
        throw EngineError("Row " + std::to_string(row) + ", field " + f.name + ": \"" + std::string(text)
                          + "\" is not a number.\nTable: " + dbfPath);
    if (f.type == FieldType::Integer)
        return static_cast<std::int64_t>(d);
    return d;
}

Value dateOf(std::string_view bytes)
{
    // Stored as "yyyymmdd".
    const std::string d(trimmed(bytes));
    if (d.size() != 8)
        return Value{};
    const int y = std::atoi(d.substr(0, 4).c_str()), m = std::atoi(d.substr(4, 2).c_str()),
              day = std::atoi(d.substr(6, 2).c_str());
    if (y <= 0 || m < 1 || m > 12 || day < 1 || day > 31)
        return Value{};
    return encodeDate(y, m, day);
}

// One cell from the record's bytes as stored: the library's string read drops
// leading blanks, which a name or a member number may begin with.
Value cellOf(const char* record, const FieldBytes& at, const FieldDef& f, int row, const std::string& dbfPath)
{
    const std::string_view bytes(record + at.offset, static_cast<size_t>(at.width));
    switch (at.type) {
    case 'N':
    case 'F': return numberOf(bytes, f, row, dbfPath);
    case 'D': return dateOf(bytes);
    default: {
        // The bytes as the file holds them: the store reads text that is no UTF-8 as Windows-1252.
        const std::string_view text = withoutPadding(bytes);
        return text.empty() ? Value{} : Value{std::string(text)};
    }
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
    return layoutOf(openDbf(dbfPath).handle.get(), dbfPath);
}

void snapshotDbase(const std::string& dbfPath, const std::string& tablePath)
{
    const OpenDbf dbf = openDbf(dbfPath);
    DBFHandle h = dbf.handle.get();
    const TableDef def = layoutOf(h, dbfPath);
    checkWhole(h, dbf.size, dbfPath);
    const std::vector<FieldBytes> at = fieldBytesOf(h);
    const std::string label = tableLabel(tablePath);
    const int records = DBFGetRecordCount(h);
    int record = 0, row = 0;   // row: live rows so far, as a walk counts them
    // Written with the layout in one commit, as a table object's posts would
    // store them. The copy goes when its table closes: a crash loses nothing
    // worth a disk sync.
    TableFile::create(tablePath, def, TableFile::Durability::Scratch, [&](Row& cells) {
        while (record < records && DBFIsRecordDeleted(h, record))
            ++record;
        if (record == records)
            return false;
        cells.clear();
        ++row;
        const char* bytes = DBFReadTuple(h, record);
        if (!bytes)
            throw EngineError("Record " + std::to_string(record + 1) + " of the dBASE file cannot be read.\nTable: "
                              + dbfPath);
        for (size_t col = 0; col < def.fields.size(); ++col) {
            const FieldDef& f = def.fields[col];
            cells.push_back(toStored(f, cellOf(bytes, at[col], f, row, dbfPath), label));
        }
        ++record;
        return true;
    });
}

}
