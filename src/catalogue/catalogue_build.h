// Shorthand for writing catalogue entries as data: field and index makers and a
// small entry builder. Used only by the catalogue's own source files.
#pragma once
#include "catalogue_entry.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace catalogue::build {

// The family files spell layouts in the store's own types.
using namespace store;

using Fields = std::vector<FieldDef>;
using Indexes = std::vector<IndexDef>;

inline FieldDef text(std::string name, int size) { return {std::move(name), FieldType::String, size}; }
inline FieldDef integer(std::string name) { return {std::move(name), FieldType::Integer, 0}; }
inline FieldDef real(std::string name) { return {std::move(name), FieldType::Float, 0}; }
inline FieldDef money(std::string name) { return {std::move(name), FieldType::Currency, 0}; }
inline FieldDef date(std::string name) { return {std::move(name), FieldType::Date, 0}; }
inline FieldDef timeOfDay(std::string name) { return {std::move(name), FieldType::Time, 0}; }
inline FieldDef stamp(std::string name) { return {std::move(name), FieldType::DateTime, 0}; }

enum IndexOption : unsigned { Unique = 1, Descending = 2, CaseInsensitive = 4 };

inline IndexDef primary(std::string fields)
{
    IndexDef ix;
    ix.fields = std::move(fields);
    ix.primary = true;
    ix.unique = true;
    return ix;
}

inline IndexDef index(std::string name, std::string fields, unsigned options = 0)
{
    IndexDef ix;
    ix.name = std::move(name);
    ix.fields = std::move(fields);
    ix.unique = (options & Unique) != 0;
    ix.descending = (options & Descending) != 0;
    ix.caseInsensitive = (options & CaseInsensitive) != 0;
    return ix;
}

// Descending on one field only, the others ascending.
inline IndexDef indexDescendingOn(std::string name, std::string fields, std::string descField, unsigned options = 0)
{
    IndexDef ix = index(std::move(name), std::move(fields), options | Descending);
    ix.descField = std::move(descField);
    return ix;
}

// The fields in order with those named left out.
Fields without(const Fields& fields, std::initializer_list<const char*> names);

// The run of fields from `first` to `last`, both included.
Fields fieldsFromTo(const Fields& fields, const char* first, const char* last);
// The lists one after another.
Fields join(std::initializer_list<Fields> parts);

// Default rows of a one-column table, one text per row.
std::vector<DefaultRow> oneColumnRows(const char* field, std::initializer_list<const char*> texts);

class Entry {
public:
    Entry(CreateRule rule, std::string name, Fields fields, Indexes indexes = {});

    // Registered with every field under its created type.
    Entry registered() &&;
    // Registered with every field, these under another type name.
    Entry registeredRetyped(std::initializer_list<RegisteredField> retyped) &&;
    // Registered with the leading fields only.
    Entry registeredFirst(std::size_t count) &&;
    Entry atLevels(unsigned levelBits) &&;
    Entry registeredAtEveryLevel() &&;
    Entry defaults(DefaultRowsFn rows) &&;
    Entry indexesForLevel(void (*adjust)(TableDef&, race::Level)) &&;
    Entry takesOver(TakeOver from) &&;
    Entry refilledToShow() &&;

    operator CatalogueEntry() && { return std::move(m_entry); }

private:
    CatalogueEntry m_entry;
};

inline Entry table(std::string name, Fields fields, Indexes indexes = {})
{
    return Entry(CreateRule::WhenMissing, std::move(name), std::move(fields), std::move(indexes));
}
inline Entry scratch(std::string name, Fields fields, Indexes indexes = {})
{
    return Entry(CreateRule::Scratch, std::move(name), std::move(fields), std::move(indexes));
}

// One family of entries, in any order; the catalogue order puts them in place.
using Family = std::vector<CatalogueEntry>;

Family filesDataFamily();
Family organisationFamily();
Family yearBookFamily();
Family poolFamily();
Family nominationFamily();
Family distanceAndResultFamily();
Family crpuAwardFamily();
Family uprAwardFamily();
Family registerFamily();
Family basketingFamily();
Family schemeDefinitionFamily();
Family schemePointsFamily();
Family redevFamily();
Family pointListFamily();

}
