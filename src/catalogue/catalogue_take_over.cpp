// The two take-overs. Each is read only for the creation of its new table, whose
// first commit holds the rows, so rows the user deleted later never come back and
// a creation cut short leaves no table at all rather than an empty one.
#include "catalogue_take_over.h"

namespace catalogue {

using store::Table;

namespace {

// Selects the typed getter that fieldValue reads a source field with, so it must suit the older
// table's field, not just the new one's.
enum class Kind { Text, Whole, Real, Day };

struct CopiedField {
    const char* name;
    Kind kind;
};

// A name here serves twice: it reads the older field and labels the value in the new row, so both
// tables must spell it alike. A field left out is not carried over.
const CopiedField kMembers[] = {
    {"MemNo", Kind::Text},         {"OrgName", Kind::Text},       {"MemberFirstName", Kind::Text},
    {"MemberLastName", Kind::Text}, {"Group", Kind::Text},        {"Address1", Kind::Text},
    {"Address2", Kind::Text},      {"Address3", Kind::Text},      {"Address4", Kind::Text},
    {"PostalZipCode", Kind::Text}, {"HomeTelephone", Kind::Text}, {"WorkTelephone", Kind::Text},
    {"CellTelephone", Kind::Text}, {"MemberName", Kind::Text},    {"Latitude1", Kind::Whole},
    {"Latitude2", Kind::Whole},    {"Longitude1", Kind::Whole},   {"Longitude2", Kind::Whole},
    {"Latitude3", Kind::Real},     {"Longitude3", Kind::Real},
};

const CopiedField kRaces[] = {
    {"RaceName", Kind::Text},  {"RaceType", Kind::Text}, {"Flown", Kind::Text},
    {"RacePoint", Kind::Text}, {"Weather", Kind::Text},  {"Wind", Kind::Text},
    {"RaceDate", Kind::Day},   {"Members", Kind::Whole}, {"Pigeons", Kind::Whole},
};

store::Value fieldValue(const Table& from, const CopiedField& f)
{
    switch (f.kind) {
    case Kind::Text: return from.asString(f.name);
    case Kind::Whole: return from.asInteger(f.name);
    case Kind::Real: return from.asFloat(f.name);
    case Kind::Day: return from.asDateTime(f.name);
    }
    return {};
}

// N is deduced from the array, so a list can grow without a count to keep in step. A missing table
// and an empty one both give no rows.
template <std::size_t N>
std::vector<DefaultRow> rowsOf(const std::string& database, const char* olderName, const CopiedField (&fields)[N])
{
    std::vector<DefaultRow> rows;
    Table older(database, olderName);
    if (!older.exists())
        return rows;
    older.open();
    for (older.first(); !older.eof(); older.next()) {
        // The row is added before its fields are tested, so a source row with nothing but nulls
        // still yields a row, with no values in it.
        DefaultRow& row = rows.emplace_back();
        for (const auto& f : fields)
            if (!older.isNull(f.name))
                row.emplace_back(f.name, fieldValue(older, f));
    }
    return rows;
}

}

std::vector<DefaultRow> olderTableRows(TakeOver from, const std::string& database)
{
    switch (from) {
    case TakeOver::None: break;
    case TakeOver::MembersList: return rowsOf(database, "MembersList", kMembers);
    case TakeOver::RaceMap: return rowsOf(database, "RaceMap", kRaces);
    }
    return {};
}

}
