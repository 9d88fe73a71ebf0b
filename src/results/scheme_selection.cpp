/*
 * Reads the chosen scheme and decides row by row which birds of a race file belong to it.
 * `SchemeRowFilter` loads the lists it needs once in its constructor; after that `includes` works
 * from memory and the current row of the race file. A group selection compares one named field
 * with the group's text, and the ring year has its own comparison because it may be stored with
 * two digits.
 */
#include "scheme_selection.h"

#include "store/table.h"
#include "store/text_format.h"

#include <cmath>

namespace results {

namespace {

// With `thisYear` 2006, "05" becomes 2005, while "98" first becomes 2098, lies in the future and
// drops to 1998. A three-digit text such as "005" gives no year.
std::optional<int> fullYear(const std::string& ringYear, int thisYear)
{
    const auto number = store::parseInteger(ringYear);
    // The sign has to be refused here, since "-5" also has two characters and would otherwise pass
    // the length test below.
    if (!number || *number < 0)
        return std::nullopt;
    if (ringYear.size() == 4)
        return static_cast<int>(*number);
    if (ringYear.size() != 2)
        return std::nullopt;
    const int year = 2000 + static_cast<int>(*number);
    return year > thisYear ? year - 100 : year;
}

// The race-file field against the group's text, compared as the field's type.
bool fieldEquals(const store::Table& raceFile, const std::string& field, const std::string& contents)
{
    const store::TableDef& def = raceFile.definition();
    const int at = def.fieldIndex(field);
    // The field name comes from a table row, so it may name no field of this race file; then
    // nothing matches.
    if (at < 0)
        return false;
    switch (def.fields[static_cast<std::size_t>(at)].type) {
    case store::FieldType::String:
        return raceFile.asString(field) == contents;
    case store::FieldType::Integer: {
        const auto wanted = store::parseInteger(contents);
        // The null test keeps an empty field from matching a group whose text is 0; the float and
        // date cases do the same.
        return wanted && !raceFile.isNull(field) && raceFile.asInteger(field) == *wanted;
    }
    case store::FieldType::Float:
    case store::FieldType::Currency: {
        const auto wanted = store::parseFloat(contents);
        return wanted && !raceFile.isNull(field) && raceFile.asFloat(field) == *wanted;
    }
    case store::FieldType::Date:
    case store::FieldType::Time:
    case store::FieldType::DateTime: {
        // The text may be a date with time, a date alone or a time alone; the first form that
        // parses is used.
        auto wanted = store::parseDateTime(contents);
        if (!wanted)
            wanted = store::parseDate(contents);
        if (!wanted)
            wanted = store::parseTime(contents);
        // Date-times are fractions of a day held as doubles, so exact equality is avoided. The
        // tolerance of 1e-9 day is about 0.09 milliseconds.
        return wanted && !raceFile.isNull(field) && std::fabs(raceFile.asDateTime(field) - *wanted) < 1e-9;
    }
    }
    return false;
}

}

std::optional<SchemeChoice> readSchemeChoice(const std::string& database)
{
    store::Table temp(database, schemeTempTable);
    temp.open();
    temp.first();
    if (!temp.hasRow())
        return std::nullopt;
    return SchemeChoice{temp.asString("SchemeName"), temp.asString("Member"), temp.asString("Bird"),
                        temp.asString("PointBasis")};
}

bool yearInGroup(const std::string& ringYear, const std::string& contents, int thisYear)
{
    const auto year = fullYear(ringYear, thisYear);
    if (!year)
        return false;
    // For "<2005" the bound is parsed from "2005", so a ring year of 2004 passes and 2005 does
    // not. Unlike the ring year, the bound is not expanded from two digits and must be written in
    // full.
    const bool earlier = !contents.empty() && contents.front() == '<';
    const auto bound = store::parseInteger(earlier ? contents.substr(1) : contents);
    if (!bound)
        return false;
    return earlier ? *year < *bound : *year == *bound;
}

std::set<std::string> schemeMemberNumbers(const std::string& database, const std::string& schemeName)
{
    std::set<std::string> out;
    store::Table members(database, "SchemeMembers");
    members.open();
    // Starts at the scheme's first row and stops at the first row of another scheme, so it depends
    // on the table's key order. The set drops repeated numbers.
    for (bool found = members.findKey({schemeName}); found && !members.eof(); members.next()) {
        if (members.asString("SchemeName") != schemeName)
            break;
        out.insert(members.asString("MemNo"));
    }
    return out;
}

// The lists are a snapshot: changes to the scheme tables after construction do not reach the
// filter. Without a choice no table is opened.
SchemeRowFilter::SchemeRowFilter(const std::string& database, const std::string& printSchemeName,
                                 const std::optional<SchemeChoice>& choice, int thisYear)
    : m_choice(choice), m_thisYear(thisYear)
{
    if (!m_choice)
        return;
    if (m_choice->selectsMembers())
        m_members = schemeMemberNumbers(database, printSchemeName);
    if (m_choice->bird == "Selected") {
        store::Table birds(database, "SchemeBirds");
        birds.open();
        for (bool found = birds.findKey({printSchemeName}); found && !birds.eof(); birds.next()) {
            if (birds.asString("SchemeName") != printSchemeName)
                break;
            m_birds.emplace(birds.asString("MemberName"), birds.asString("Letters"), birds.asString("Year"),
                            birds.asString("RingNo"));
        }
    } else if (m_choice->bird == "Group") {
        store::Table groups(database, "SchemeBirdGroup");
        groups.open();
        // Without a group row `m_group` stays empty, and `groupIncludes` then refuses every row
        // instead of letting all pass.
        if (groups.findKey({printSchemeName}))
            m_group = Group{groups.asString("SpesField"), groups.asString("Contents")};
    }
}

bool SchemeRowFilter::includes(const store::Table& raceFile) const
{
    if (!m_choice)
        return true;
    // The bird tests return before the member test, so a bird on the list passes even when its
    // member is not in `m_members`. The tuple order must match the one used to fill `m_birds`.
    if (m_choice->bird == "Selected")
        return m_birds.count({raceFile.asString("MemberName"), raceFile.asString("Letters"),
                              raceFile.asString("Year"), raceFile.asString("RingNo")})
               > 0;
    if (m_choice->bird == "Group")
        return groupIncludes(raceFile);
    if (m_choice->selectsMembers())
        return m_members.count(raceFile.asString("MemNo")) > 0;
    // A scheme that selects neither birds nor members limits nothing.
    return true;
}

bool SchemeRowFilter::groupIncludes(const store::Table& raceFile) const
{
    if (!m_group)
        return false;
    if (m_group->field == "Year")
        return yearInGroup(raceFile.asString("Year"), m_group->contents, m_thisYear);
    return fieldEquals(raceFile, m_group->field, m_group->contents);
}

}
