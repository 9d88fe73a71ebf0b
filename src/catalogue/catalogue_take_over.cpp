// The two take-overs. Each runs only right after its new table was created, so
// rows the user deleted later never come back. The copy is one unit: a copy cut
// short leaves the new table empty rather than half filled.
#include "catalogue_take_over.h"

namespace catalogue {

using store::Table;
using store::Transaction;

namespace {

enum class Kind { Text, Whole, Real, Day };

struct CopiedField {
    const char* name;
    Kind kind;
};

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

void copyField(const Table& from, Table& to, const CopiedField& f)
{
    if (from.isNull(f.name))
        return;
    switch (f.kind) {
    case Kind::Text: to.setString(f.name, from.asString(f.name)); break;
    case Kind::Whole: to.setInteger(f.name, from.asInteger(f.name)); break;
    case Kind::Real: to.setFloat(f.name, from.asFloat(f.name)); break;
    case Kind::Day: to.setDateTime(f.name, from.asDateTime(f.name)); break;
    }
}

template <std::size_t N>
void copyRows(const char* olderName, const CopiedField (&fields)[N], Table& created)
{
    Table older(created.database(), olderName);
    if (!older.exists())
        return;
    older.open();
    created.open();
    Transaction unit(created);
    for (older.first(); !older.eof(); older.next()) {
        created.append();
        for (const auto& f : fields)
            copyField(older, created, f);
        created.post();
    }
    unit.commit();
}

}

void takeOverOlderTable(TakeOver from, Table& created)
{
    switch (from) {
    case TakeOver::None: break;
    case TakeOver::MembersList: copyRows("MembersList", kMembers, created); break;
    case TakeOver::RaceMap: copyRows("RaceMap", kRaces, created); break;
    }
}

}
