// The entry type's few rules and the builder the family files write entries with.
#include "catalogue_build.h"
#include "platform/paths.h"

#include <algorithm>
#include <stdexcept>

namespace catalogue {

// Catalogue entries are put together here by chained calls, and their layouts are handed out for a
// given level. The field list helpers compare names without regard to case and throw a logic_error
// for a name they cannot find, so a misspelling stops the building of the list. The chained steps
// work on a temporary Entry and pass it on by move, until it converts to a CatalogueEntry.
store::TableDef CatalogueEntry::layoutAt(race::Level level) const
{
    // The callback works on a copy, as the entry itself serves later openings, perhaps at another
    // level.
    store::TableDef layout = def;
    if (indexesForLevel)
        indexesForLevel(layout, level);
    return layout;
}

namespace build {

Fields without(const Fields& fields, std::initializer_list<const char*> names)
{
    // Checked before anything is copied; otherwise a misspelt name would silently leave its field
    // in.
    for (const char* n : names) {
        if (std::none_of(fields.begin(), fields.end(), [&](const FieldDef& f) { return platform::sameNoCase(f.name, n); }))
            throw std::logic_error(std::string("catalogue: no field ") + n + " to leave out");
    }
    Fields kept;
    for (const auto& f : fields) {
        const bool dropped = std::any_of(names.begin(), names.end(),
                                         [&](const char* n) { return platform::sameNoCase(f.name, n); });
        if (!dropped)
            kept.push_back(f);
    }
    return kept;
}

Fields fieldsFromTo(const Fields& fields, const char* first, const char* last)
{
    auto named = [&](const char* n) {
        auto it = std::find_if(fields.begin(), fields.end(), [&](const FieldDef& f) { return platform::sameNoCase(f.name, n); });
        if (it == fields.end())
            throw std::logic_error(std::string("catalogue: no field ") + n);
        return it;
    };
    // The + 1 takes in `last` itself: B to C out of A, B, C, D gives B, C. `first` must not stand
    // after `last`.
    return Fields(named(first), named(last) + 1);
}

Fields join(std::initializer_list<Fields> parts)
{
    Fields all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

std::vector<DefaultRow> oneColumnRows(const char* field, std::initializer_list<const char*> texts)
{
    std::vector<DefaultRow> rows;
    for (const char* t : texts)
        rows.push_back({{field, std::string(t)}});
    return rows;
}

Entry::Entry(CreateRule rule, std::string name, Fields fields, Indexes indexes)
{
    m_entry.def.name = std::move(name);
    m_entry.def.fields = std::move(fields);
    m_entry.def.indexes = std::move(indexes);
    m_entry.rule = rule;
}

Entry Entry::registered() &&
{
    // The size is still valid here: std::move is just a cast, and the entry is moved when
    // registeredFirst returns.
    return std::move(*this).registeredFirst(m_entry.def.fields.size());
}

Entry Entry::registeredRetyped(std::initializer_list<RegisteredField> retyped) &&
{
    Entry e = std::move(*this).registered();
    for (const auto& r : retyped) {
        auto it = std::find_if(e.m_entry.registration.begin(), e.m_entry.registration.end(),
                               [&](const RegisteredField& f) { return platform::sameNoCase(f.name, r.name); });
        if (it == e.m_entry.registration.end())
            throw std::logic_error("catalogue: " + e.m_entry.def.name + " has no field " + r.name + " to retype");
        // Changes the type name written to FilesData; the table's own field keeps its type.
        it->type = r.type;
    }
    return e;
}

Entry Entry::registeredFirst(std::size_t count) &&
{
    m_entry.registration.clear();
    // A count beyond the last field is capped, so 30 on a table of 12 registers 12; a count of 0
    // leaves the entry unregistered.
    for (std::size_t i = 0; i < count && i < m_entry.def.fields.size(); ++i) {
        const auto& f = m_entry.def.fields[i];
        m_entry.registration.push_back({f.name, fieldTypeName(f.type)});
    }
    return std::move(*this);
}

Entry Entry::atLevels(unsigned levelBits) &&
{
    m_entry.levels = levelBits;
    return std::move(*this);
}

Entry Entry::registeredAtEveryLevel() &&
{
    // Has an effect only together with a registration, as an empty one is skipped.
    m_entry.registeredAtEveryLevel = true;
    return std::move(*this);
}

Entry Entry::defaults(DefaultRowsFn rows) &&
{
    // Stores the function, not its rows, because they depend on the context of the opening.
    m_entry.defaults = rows;
    return std::move(*this);
}

Entry Entry::indexesForLevel(void (*adjust)(TableDef&, race::Level)) &&
{
    m_entry.indexesForLevel = adjust;
    return std::move(*this);
}

Entry Entry::takesOver(TakeOver from) &&
{
    m_entry.takeOver = from;
    return std::move(*this);
}

Entry Entry::refilledToShow() &&
{
    m_entry.refilledToShow = true;
    return std::move(*this);
}

}
}
