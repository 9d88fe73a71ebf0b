/*
 * Builds the detail view of a scheme from its register row and copies its list items into the
 * SchemeDetailTemp table for display. One table maps each list to its source and fields, and both
 * the copying and the column names come from it. The two functions that fill the temporary table
 * empty it first, so rows from an earlier view do not remain.
 */
#include "scheme_detail.h"

#include "scheme_register.h"
#include "store/append_rows.h"
#include "store/table.h"

namespace schemes {

namespace {

constexpr const char* detailTable = "SchemeDetailTemp";

struct ListSource {
    DetailList list;
    const char* table;
    std::vector<const char*> fields;
};

const ListSource sources[] = {
    {DetailList::Races, "SchemeRaces", {"RaceName"}},
    {DetailList::Members, "SchemeMembers", {"MemberName"}},
    {DetailList::Birds, "SchemeBirds", {"RingNo", "Letters", "Year"}},
};

const ListSource* sourceOf(DetailList list)
{
    for (const auto& s : sources)
        if (s.list == list)
            return &s;
    return nullptr;
}

void appendList(const std::string& database, const std::string& name, DetailList list)
{
    const ListSource* source = sourceOf(list);
    if (!source)
        return;
    store::Table from(database, source->table);
    from.open();
    store::Table detail(database, detailTable);
    detail.open();
    if (!from.findKey({name}))
        return;
    // Starts at the row found by key and stops at the first row of another scheme, so it depends
    // on the key order keeping a scheme's rows together.
    for (; !from.eof() && from.asString("SchemeName") == name; from.next()) {
        store::FieldValues row;
        for (const char* field : source->fields)
            row.emplace_back(field, from.asString(field));
        store::appendRows(detail, {row});
    }
}

void emptyDetail(const std::string& database)
{
    store::Table detail(database, detailTable);
    detail.emptyTable();
}

}

std::string pointBasisWords(const std::string& pointBasis)
{
    static const std::pair<const char*, const char*> words[] = {
        {"FirstN", "Only First Bird Counts"},         {"Second", "Per 10 Position Groups"},
        {"All", "All Birds Count"},                   {"Spes2", "Special - All birds Count"},
        {"Spes1A", "Special - Retain Only First Bird"}, {"Spes1B", "Special - All Birds"},
    };
    for (const auto& [stored, text] : words)
        if (pointBasis == stored)
            return text;
    // A value without an entry is shown as stored: FirstN becomes "Only First Bird Counts", while
    // FirstA comes back unchanged.
    return pointBasis;
}

SchemeDetail schemeDetail(const std::string& database, const std::string& name)
{
    // Emptied before the lookup, so an unknown scheme shows its title and no rows.
    emptyDetail(database);
    SchemeDetail d;
    d.title = name;
    store::Table reg(database, schemeRegisterTable);
    reg.open();
    if (!reg.findKey({name}))
        return d;
    d.race = reg.asString("Race");
    d.member = reg.asString("Member");
    d.bird = reg.asString("Bird");
    d.pointBasis = pointBasisWords(reg.asString("PointBasis"));
    d.races = d.race == "Selected";
    if (d.races) {
        appendList(database, name, DetailList::Races);
        d.shown = DetailList::Races;
    }
    // The test must come before the assignment below, which replaces both stored words with
    // "Selected" for display and loses the difference between them.
    d.members = d.member == "SelectA" || d.member == "SelectS";
    if (d.members) {
        d.member = "Selected";
        appendList(database, name, DetailList::Members);
        d.shown = DetailList::Members;
    }
    // Any value but All counts here, so a group word such as BestHen or a nominated name also
    // makes birds the list shown. Birds are tested last and so take precedence over members and
    // races in d.shown.
    d.birds = d.bird != "All";
    if (d.birds) {
        appendList(database, name, DetailList::Birds);
        d.shown = DetailList::Birds;
    }
    return d;
}

void showDetailList(const std::string& database, const std::string& name, DetailList list)
{
    emptyDetail(database);
    appendList(database, name, list);
}

// Gives the same field names that appendList copies, so the columns match the filled rows; a list
// with no source has no columns.
std::vector<std::string> detailColumns(DetailList list)
{
    const ListSource* source = sourceOf(list);
    if (!source)
        return {};
    return {source->fields.begin(), source->fields.end()};
}

}
