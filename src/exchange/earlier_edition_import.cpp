/*
 * Adds rows of the earlier edition's member, station and distance files to the matching registers,
 * driven by a table of field mappings. importEarlierRegister picks the rule for the kind, checks
 * that the source fields exist, converts every row in memory through readRow, and only then opens
 * a transaction and appends the rows whose key is new. Conversion comes first so that a bad value
 * in the last row stops the import while the register is still untouched.
 */
#include "earlier_edition_import.h"

#include "registers/register_tables.h"
#include "store/bound_table.h"
#include "store/table.h"

#include <QString>

#include <array>

namespace exchange {

namespace {

// How a source field becomes a target value; readRow has one case for each.
enum class Read { Text, Whole, Real, FirstCharacter, MemberName, ClubAtClub, OwnClubAtClub };

struct Mapping {
    const char* source;   // the dBASE field; nullptr for a value of the place alone
    const char* target;
    Read read;
};

// Each key field must also be the target of one of the mappings, since the key is built from the
// values written.
struct EarlierRule {
    ImportKind kind;
    const char* target;
    std::vector<std::string> key;   // target fields
    std::vector<Mapping> fields;
};

const std::array<EarlierRule, 3>& rules()
{
    // Built on the first call and kept for the run, so a pointer to one of its rules stays valid.
    static const std::array<EarlierRule, 3> table{{
        {ImportKind::EarlierMembers,
         registers::membersTable,
         {"MemNo"},
         {{"LidNo", "MemNo", Read::Text},
          {"Naam", "MemberName", Read::MemberName},
          {"Voorl", "MemberFirstName", Read::Text},
          {"Van", "MemberLastName", Read::Text},
          {"Groep", "Group", Read::FirstCharacter},
          {"Adres1", "Address1", Read::Text},
          {"Adres2", "Address2", Read::Text},
          {"Adres3", "Address3", Read::Text},
          {"Adres4", "Address4", Read::Text},
          {"Poskode", "PostalZipCode", Read::Text},
          {"Breed1", "Latitude1", Read::Whole},
          {"Breed2", "Latitude2", Read::Whole},
          {"Breed3", "Latitude3", Read::Real},
          {"Long1", "Longitude1", Read::Whole},
          {"Long2", "Longitude2", Read::Whole},
          {"Long3", "Longitude3", Read::Real},
          {"Huistel", "HomeTelephone", Read::Text},
          {"WerkTel", "WorkTelephone", Read::Text},
          {"KlubNaam", "OrgName", Read::ClubAtClub}}},
        {ImportKind::EarlierStations,
         registers::stationsTable,
         {"RaceName"},
         {{"Wedvlug", "RaceName", Read::Text},
          {"Breed1", "Lat1", Read::Whole},
          {"Breed2", "Lat2", Read::Whole},
          {"Breed3", "Lat3", Read::Real},
          {"Long1", "Long1", Read::Whole},
          {"Long2", "Long2", Read::Whole},
          {"Long3", "Long3", Read::Real}}},
        {ImportKind::EarlierDistances,
         registers::distancesTable,
         {"MemNo", "RaceName"},
         {{"LidNo", "MemNo", Read::Text},
          {"Wedvlug", "RaceName", Read::Text},
          {"Naam", "MemberName", Read::Text},
          {"Afstand", "Distance", Read::Real},
          {nullptr, "OrgName", Read::OwnClubAtClub}}},
    }};
    return table;
}

}

// Tries the stored type first and falls back on the field's text, where blanks around the number
// are ignored.
store::Value earlierNumber(const store::Table& source, const char* field, bool whole)
{
    const store::Value v = source.value(field);
    if (std::holds_alternative<std::int64_t>(v))
        return whole ? v : store::Value(static_cast<double>(std::get<std::int64_t>(v)));
    if (std::holds_alternative<double>(v)) {
        const double d = std::get<double>(v);
        // The cast drops any fraction, so comparing back finds it: 12.0 passes as 12, while 12.5
        // raises the problem instead of being cut to 12.
        if (whole && d != static_cast<double>(static_cast<std::int64_t>(d)))
            throw RowProblem{field, "not a whole number"};
        return whole ? store::Value(static_cast<std::int64_t>(d)) : v;
    }
    const QString text = QString::fromStdString(source.asString(field)).trimmed();
    // Returns an empty value rather than 0, which would pass for a real coordinate or distance.
    if (text.isEmpty())
        return {};
    bool ok = false;
    if (whole) {
        const qlonglong n = text.toLongLong(&ok);
        if (ok)
            return static_cast<std::int64_t>(n);
    } else {
        const double d = text.toDouble(&ok);
        if (ok)
            return d;
    }
    throw RowProblem{field, "\"" + text.toStdString() + "\" is not a number"};
}

namespace {

// Gives one write per mapping, in the rule's order. It may throw RowProblem through earlierNumber.
std::vector<FieldWrite> readRow(const store::Table& source, const EarlierRule& rule, const ImportPlace& place)
{
    const bool atClub = place.level == race::Level::Club;
    std::vector<FieldWrite> writes;
    writes.reserve(rule.fields.size());
    for (const auto& m : rule.fields) {
        store::Value v;
        switch (m.read) {
        case Read::Text: v = source.asString(m.source); break;
        case Read::Whole: v = earlierNumber(source, m.source, true); break;
        case Read::Real: v = earlierNumber(source, m.source, false); break;
        case Read::FirstCharacter: v = QString::fromStdString(source.asString(m.source)).left(1).toStdString(); break;
        case Read::MemberName: v = earlierMemberName(source.asString(m.source)); break;
        // At Club level the own name replaces whatever the file says, though the field must still
        // exist in the file because its source name is among those checked.
        case Read::ClubAtClub: v = atClub ? place.ownClub : source.asString(m.source); break;
        // Above Club level the name is written as empty text; no source field is read.
        case Read::OwnClubAtClub: v = atClub ? place.ownClub : std::string(); break;
        }
        writes.push_back({m.target, std::move(v)});
    }
    return writes;
}

}

std::string earlierMemberName(const std::string& naam)
{
    const QString name = QString::fromStdString(naam);
    // " Smith" gives "Smith". A name without the leading blank is returned whole, with no limit on
    // its length.
    if (name.startsWith(QLatin1Char(' ')))
        return name.mid(1, 29).toStdString();
    return naam;
}

RegisterImportOutcome importEarlierRegister(ImportKind kind, store::Table& source, const std::string& file,
                                            const ImportPlace& place)
{
    const EarlierRule* rule = ruleOf(rules(), kind);
    if (!rule)
        return {false, file + " is not a register file of the earlier edition.", false};
    std::vector<std::string> needed;
    for (const auto& m : rule->fields)
        if (m.source)
            needed.push_back(m.source);
    if (auto problem = missingFieldProblem(source, file, needed))
        return {false, *problem, false};
    const RowReader read = [&](const store::Table& row) { return readRow(row, *rule, place); };

    const auto target = store::openedTable(place.database, rule->target);
    RowWrites rows;
    // Besides finding problems, this pass fills rows with the converted writes, so the source is
    // not read again below.
    if (auto problem = rowsProblem(source, file, *target, read, &rows))
        return {false, *problem, false};

    // Opened only after all checks have passed; the early returns above leave nothing to undo.
    store::Transaction unit(*target);
    for (const std::vector<FieldWrite>& writes : rows) {
        std::vector<store::Value> key;
        // The outer loop follows the rule's key, so the values come in key order whatever the
        // order of the mappings: for distances, MemNo and then RaceName.
        for (const auto& k : rule->key)
            for (const auto& w : writes)
                if (w.field == k)
                    key.push_back(w.value);
        if (target->containsKey(key))
            continue;
        target->append();
        for (const auto& w : writes)
            target->setValue(w.field, w.value);
        target->post();
    }
    // Reached only when every row was posted or skipped; an exception in the loop passes it by.
    unit.commit();
    return {true, "File Imported", false};
}

}
