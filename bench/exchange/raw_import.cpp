/*
 * Takes member and bird rows from another file into the open folder's SQLite tables. The source is
 * read into memory as rows whose values stand in the order of a field list with the key first, and
 * the rows are checked against the table definition before a target is opened. One shared writer
 * then looks each row up by its key and updates, skips or inserts it. The member import adds
 * clubs, a purge and distance rows inside one unit, while the other two imports write a single
 * table in the writer's own transaction.
 */
#include "raw_import.h"

#include "raw_file.h"
#include "raw_registers.h"
#include "raw_source.h"
#include "raw_sql.h"
#include "raw_unit.h"

#include <shapefil.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

namespace bench {

namespace {

// The order matters: `MemNo` comes first as the key, and `OrgName` must stay last because
// importMembers takes the club from the last position.
const std::vector<std::string> memberFields{
    "MemNo",      "MemberName", "MemberFirstName", "MemberLastName", "Group",         "Address1",     "Address2",
    "Address3",   "Address4",   "PostalZipCode",   "Latitude1",      "Latitude2",     "Latitude3",    "Longitude1",
    "Longitude2", "Longitude3", "HomeTelephone",   "WorkTelephone",  "CellTelephone", "OrgName"};
const std::vector<std::string> birdFields{"MemNo", "RingNo", "Letters", "Year", "MemberName", "Colour", "Sex"};
constexpr std::size_t kBirdKey = 4;   // the first four bird fields

// Each row by its first `keyFields` values: overwritten when on file (`overwrite`)
// or passed over, added otherwise, `added` told of each addition. One transaction,
// the unit's when the file is in one.
template <class OnAdd>
int writeRows(RawFile& file, const std::vector<Values>& rows, const std::vector<std::string>& fields,
              std::size_t keyFields, bool overwrite, OnAdd added)
{
    // A row inserted earlier in the same run is found here too, so a key that comes twice in the
    // source is updated or passed over the second time, not inserted again.
    Statement find(file.db(), "SELECT rowid FROM data" + keyWhere(fields, keyFields));
    std::string sets;
    for (std::size_t i = keyFields; i < fields.size(); ++i)
        sets += (sets.empty() ? "" : ", ") + quoted(fields[i]) + " = ?";
    Statement update(file.db(), "UPDATE data SET " + sets + " WHERE rowid = ?");
    Statement insert(file.db(), "INSERT INTO data (" + fieldList(fields) + ") VALUES (" + marks(fields.size()) + ")");
    int written = 0;
    RawTransaction writing(file.db());
    for (const auto& row : rows) {
        if (find.query(Values(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(keyFields)))) {
            if (!overwrite)
                continue;
            const std::int64_t rowid = find.integer(0);
            update.reset();
            for (std::size_t i = keyFields; i < fields.size(); ++i)
                update.bind(static_cast<int>(i - keyFields) + 1, row[i]);
            // The rowid follows the last SET value. For birds, with 7 fields and 4 of them key,
            // row[4] to row[6] go to parameters 1 to 3 and the rowid to 4.
            update.bind(static_cast<int>(fields.size() - keyFields) + 1, rowid);
            update.run();
        } else {
            insert.reset();
            bindRow(insert, row);
            insert.run();
            added(row);
        }
        // Rows passed over do not get here, so without `overwrite` the result is the number added.
        ++written;
    }
    // A select still standing on a row would hold its read open past the commit.
    find.reset();
    writing.commit();
    return written;
}

struct DbfCloser {
    void operator()(DBFInfo* h) const { DBFClose(h); }
};

// Leading blanks stay, because memberName looks for one: " Smit  " becomes " Smit" here and "Smit"
// there.
std::string trimmedRight(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

enum class Read { Text, Whole, Real, FirstCharacter, MemberName };

struct Mapping {
    const char* source;
    const char* target;
    Read read;
};

// `MemNo` comes first since writeRows is called with a key of one field. The columns, field names
// and row values are all built in this order and matched by position.
const Mapping earlierMembers[] = {
    {"LidNo", "MemNo", Read::Text},          {"Naam", "MemberName", Read::MemberName},
    {"Voorl", "MemberFirstName", Read::Text}, {"Van", "MemberLastName", Read::Text},
    {"Groep", "Group", Read::FirstCharacter}, {"Adres1", "Address1", Read::Text},
    {"Adres2", "Address2", Read::Text},       {"Adres3", "Address3", Read::Text},
    {"Adres4", "Address4", Read::Text},       {"Poskode", "PostalZipCode", Read::Text},
    {"Breed1", "Latitude1", Read::Whole},     {"Breed2", "Latitude2", Read::Whole},
    {"Breed3", "Latitude3", Read::Real},      {"Long1", "Longitude1", Read::Whole},
    {"Long2", "Longitude2", Read::Whole},     {"Long3", "Longitude3", Read::Real},
    {"Huistel", "HomeTelephone", Read::Text}, {"WerkTel", "WorkTelephone", Read::Text},
    {"KlubNaam", "OrgName", Read::Text},   // above Club level the row's own club
};

// One leading blank dropped, then at most 29 characters.
std::string memberName(std::string naam) { return naam.rfind(' ', 0) == 0 ? naam.substr(1, 29) : naam; }

}

int RawImport::importMembers(const std::string& sourcePath, const store::TableDef& members) const
{
    const std::vector<Values> rows = readAll(sourcePath, memberFields, 1);
    if (!allFit(rows, memberFields, members))
        return -1;
    const std::size_t club = memberFields.size() - 1;
    // One unit, as the import is: the members, their clubs, the purge and the
    // distance rows, each file in one transaction committed at the end.
    RawUnit unit;
    RawFile& target = unit.open(path("MembersList1"));
    unit.join(target.db());
    RawFile& clubs = unit.open(path("Clubs"));
    unit.join(clubs.db());
    Statement findClub(clubs.db(), "SELECT 1 FROM data WHERE \"OrgName\" = ?");
    Statement addClub(clubs.db(), "INSERT INTO data (\"OrgName\") VALUES (?)");
    // Runs only for members that were added, so an overwritten member brings no club in. The
    // look-up uses the connection that inserts, so it sees clubs added moments before: two new
    // members of one new club give one club row.
    const int written = writeRows(target, rows, memberFields, 1, true, [&](const Values& row) {
        if (findClub.query({row[club]}))
            return;
        addClub.bind(1, row[club]);
        addClub.run();
    });
    findClub.reset();
    const RawRegisters registers(m_folder);
    // The purge goes before the distances, so that no distance rows are made for members about to
    // be removed. It does not change `written`, which was counted earlier.
    registers.purgeBlank("MembersList1", "MemberName", &unit);
    registers.completeDistances(&unit);
    unit.commit();
    return written;
}

int RawImport::importBirds(const std::string& sourcePath, const store::TableDef& birds) const
{
    const std::vector<Values> rows = readAll(sourcePath, birdFields, kBirdKey);
    if (!allFit(rows, birdFields, birds))
        return -1;
    // Only one table changes, so the transaction in writeRows is enough and no unit is needed.
    RawFile target(path("BirdRegister"));
    return writeRows(target, rows, birdFields, kBirdKey, true, [](const Values&) {});
}

int RawImport::importEarlierMembers(const std::string& dbfPath, const store::TableDef& members) const
{
    const std::unique_ptr<DBFInfo, DbfCloser> dbf(DBFOpen(dbfPath.c_str(), "rb"));
    if (!dbf)
        return -1;
    DBFHandle h = dbf.get();
    std::vector<int> columns;
    std::vector<std::string> fields;
    for (const auto& m : earlierMembers) {
        // shapelib gives -1 for a column that is not there, and one such column refuses the whole
        // file before a record is read.
        columns.push_back(DBFGetFieldIndex(h, m.source));
        if (columns.back() < 0)
            return -1;
        fields.push_back(m.target);
    }
    std::vector<Values> rows;
    for (int r = 0; r < DBFGetRecordCount(h); ++r) {
        // dBASE only marks a deleted record and leaves it in the file, so it has to be skipped
        // here.
        if (DBFIsRecordDeleted(h, r))
            continue;
        Values row;
        row.reserve(columns.size());
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const Read read = earlierMembers[c].read;
            // shapelib reads a blank number as 0, which could not be told from a real 0
            // afterwards, so blanks are caught first. Blank texts are accepted.
            if ((read == Read::Whole || read == Read::Real) && DBFIsAttributeNULL(h, r, columns[c]))
                return -1;
            switch (read) {
            case Read::Whole: row.emplace_back(std::int64_t{DBFReadIntegerAttribute(h, r, columns[c])}); break;
            case Read::Real: row.emplace_back(DBFReadDoubleAttribute(h, r, columns[c])); break;
            case Read::Text: row.emplace_back(trimmedRight(DBFReadStringAttribute(h, r, columns[c]))); break;
            case Read::FirstCharacter:
                row.emplace_back(trimmedRight(DBFReadStringAttribute(h, r, columns[c])).substr(0, 1));
                break;
            case Read::MemberName:
                row.emplace_back(memberName(trimmedRight(DBFReadStringAttribute(h, r, columns[c]))));
                break;
            }
        }
        rows.push_back(std::move(row));
    }
    if (!allFit(rows, fields, members))
        return -1;
    RawFile target(path("MembersList1"));
    // With `overwrite` false a member on file is left exactly as it is.
    return writeRows(target, rows, fields, 1, false, [](const Values&) {});
}

std::int64_t RawImport::rowCount(const std::string& table) const
{
    return RawFile(path(table)).rowCount();
}

}
