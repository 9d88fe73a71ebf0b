// The store's walks and searches checked against a plain model of the same
// rows: random rows with repeated, blank and case-varied values, every index
// option, walked both ways and searched on leading keys, with edits and deletes
// in between. A wrong keyset bound or tie-breaker shows up as a row out of place.
#include "store_test_support.h"

#include "store/text_format.h"
#include "platform/ascii_case.h"

#include <algorithm>
#include <optional>
#include <random>
#include <set>

namespace {

using namespace storetest;

struct ModelRow {
    int id;                      // append order
    std::string key;             // primary key
    std::string name;            // a few values, in several letter cases
    std::optional<long long> n;  // blank now and then
    std::string flag;            // nearly always the same
};

struct FieldOrder {
    const char* field;
    bool descending;
    bool noCase;
};

// -1, 0 or 1 for a before b in one field, blanks first ascending and last descending.
int compareField(const ModelRow& a, const ModelRow& b, const FieldOrder& f)
{
    int c = 0;
    if (std::string_view(f.field) == "Name") {
        const std::string x = f.noCase ? platform::asciiLowered(a.name) : a.name, y = f.noCase ? platform::asciiLowered(b.name) : b.name;
        c = x < y ? -1 : x > y ? 1 : 0;
    } else if (std::string_view(f.field) == "Flag") {
        const std::string x = f.noCase ? platform::asciiLowered(a.flag) : a.flag, y = f.noCase ? platform::asciiLowered(b.flag) : b.flag;
        c = x < y ? -1 : x > y ? 1 : 0;
    } else if (std::string_view(f.field) == "N") {
        if (a.n != b.n)
            c = !a.n ? -1 : !b.n ? 1 : (*a.n < *b.n ? -1 : 1);
    } else {
        c = a.key < b.key ? -1 : a.key > b.key ? 1 : 0;
    }
    return f.descending ? -c : c;
}

// The order an index gives: its fields, then the primary key, then append order.
std::vector<int> expectedOrder(const std::vector<ModelRow>& rows, const std::vector<FieldOrder>& fields)
{
    std::vector<ModelRow> sorted = rows;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const ModelRow& a, const ModelRow& b) {
        for (const auto& f : fields)
            if (int c = compareField(a, b, f))
                return c < 0;
        if (a.key != b.key)
            return a.key < b.key;
        return a.id < b.id;
    });
    std::vector<int> ids;
    for (const auto& r : sorted)
        ids.push_back(r.id);
    return ids;
}

std::vector<int> walk(store::Table& t, bool backwards)
{
    std::vector<int> ids;
    if (backwards) {
        for (t.last(); !t.bof(); t.prior())
            ids.push_back(static_cast<int>(t.asInteger("Id")));
        std::reverse(ids.begin(), ids.end());
    } else {
        for (t.first(); !t.eof(); t.next())
            ids.push_back(static_cast<int>(t.asInteger("Id")));
    }
    return ids;
}

class OrderModel : public StoreTest {};

TEST_F(OrderModel, WalksAndSearchesMatchAPlainSort)
{
    using store::FieldType;
    struct Index {
        const char* name;
        const char* fields;
        unsigned options;
        const char* descField;
        std::vector<FieldOrder> model;
    };
    const std::vector<Index> indexes{
        {"Name", "Name", 0, "", {{"Name", false, false}}},
        {"NameDesc", "Name", Descending, "", {{"Name", true, false}}},
        {"NameNoCase", "Name", CaseInsensitive, "", {{"Name", false, true}}},
        {"N", "N", 0, "", {{"N", false, false}}},
        {"NDesc", "N", Descending, "", {{"N", true, false}}},
        {"NameNDesc", "Name;N", Descending, "", {{"Name", true, false}, {"N", true, false}}},
        {"NameThenNDesc", "Name;N", Descending, "N", {{"Name", false, false}, {"N", true, false}}},
        {"NDescThenName", "N;Name", Descending | CaseInsensitive, "N", {{"N", true, false}, {"Name", false, true}}},
        // A leading field that hardly varies: seeks go by the whole key.
        {"FlagName", "Flag;Name", 0, "", {{"Flag", false, false}, {"Name", false, false}}},
        {"FlagNameDesc", "Flag;Name", Descending | CaseInsensitive, "",
         {{"Flag", true, true}, {"Name", true, true}}},
    };
    store::TableDef def{"Model",
                        {{"Key", FieldType::String, 6}, {"Name", FieldType::String, 8},
                         {"N", FieldType::Integer, 0}, {"Id", FieldType::Integer, 0}, {"Flag", FieldType::String, 1}},
                        {ix("", "Key", Primary)}};
    for (const auto& i : indexes)
        def.indexes.push_back(ix(i.name, i.fields, i.options, i.descField));
    create("Model", def);

    std::mt19937 random(20261214);
    const std::vector<std::string> names{"", "adams", "Adams", "ADAMS", "brown", "Brown", "zulu", "10", "2"};
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<ModelRow> rows;
    store::Table t(folder(), "Model");
    t.open();
    int nextId = 1;
    auto addRow = [&] {
        ModelRow r{nextId++, "k" + std::to_string(pick(100000)), names[static_cast<size_t>(pick(9))], std::nullopt,
                   pick(20) == 0 ? "n" : "Y"};
        if (pick(4) != 0)
            r.n = pick(6) - 2;
        if (t.findKey({r.key}))
            return;
        t.append();
        t.setString("Key", r.key);
        t.setString("Name", r.name);
        if (r.n)
            t.setInteger("N", *r.n);
        t.setInteger("Id", r.id);
        t.setString("Flag", r.flag);
        t.post();
        rows.push_back(r);
    };
    for (int i = 0; i < 300; ++i)
        addRow();

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (const auto& i : indexes) {
            SCOPED_TRACE(i.name);
            t.setIndexName(i.name);
            const std::vector<int> want = expectedOrder(rows, i.model);
            EXPECT_EQ(walk(t, false), want);
            EXPECT_EQ(walk(t, true), want);

            // A filter keeps the order and drops the other rows.
            std::vector<int> adams;
            for (int id : want)
                if (std::find_if(rows.begin(), rows.end(), [&](const ModelRow& m) { return m.id == id; })->name == "adams")
                    adams.push_back(id);
            t.setFilter("Name", "adams");
            EXPECT_EQ(walk(t, false), adams);
            EXPECT_EQ(walk(t, true), adams);
            t.clearFilter();

            // Nearest on the leading field: the first row in order at or after the value.
            for (int probe = 0; probe < 10; ++probe) {
                ModelRow target{0, "", names[static_cast<size_t>(pick(9))], std::nullopt, pick(3) == 0 ? "N" : "Y"};
                if (pick(4) != 0)
                    target.n = pick(8) - 3;
                const FieldOrder lead = i.model[0];
                store::Value key = std::string_view(lead.field) == "Name" ? store::Value(target.name)
                    : std::string_view(lead.field) == "Flag"
                    ? store::Value(target.flag)
                    : (target.n ? store::Value(static_cast<std::int64_t>(*target.n)) : store::Value{});
                std::optional<int> expect;
                for (int id : want) {
                    const ModelRow& r = *std::find_if(rows.begin(), rows.end(), [&](const ModelRow& m) { return m.id == id; });
                    if (compareField(r, target, lead) >= 0) {
                        expect = id;
                        break;
                    }
                }
                SCOPED_TRACE(lead.field + std::string(" probe ") + store::formatFloat(target.n ? double(*target.n) : -99) + " '"
                             + target.name + "'");
                const bool found = t.findNearest({key});
                EXPECT_EQ(found, expect.has_value());
                if (expect) {
                    EXPECT_EQ(t.asInteger("Id"), *expect);
                }
            }
        }

        // Edits that move rows, deletes in the middle of a walk, and new rows.
        t.setIndexName("NDescThenName");
        std::set<int> visited;   // a row moved ahead by its edit is met again
        for (t.first(); !t.eof();) {
            const int id = static_cast<int>(t.asInteger("Id"));
            auto it = std::find_if(rows.begin(), rows.end(), [&](const ModelRow& m) { return m.id == id; });
            const int action = visited.insert(id).second ? pick(5) : 4;
            if (action == 0) {
                t.deleteRow();
                rows.erase(it);
                continue;
            }
            if (action == 1) {
                t.edit();
                it->name = names[static_cast<size_t>(pick(9))];
                t.setString("Name", it->name);
                it->n = pick(3) == 0 ? std::nullopt : std::optional<long long>(pick(6) - 2);
                t.setValue("N", it->n ? store::Value(static_cast<std::int64_t>(*it->n)) : store::Value{});
                t.post();
            }
            t.next();
        }
        t.setIndexName("");
        for (int i = 0; i < 40; ++i)
            addRow();
    }
    EXPECT_EQ(t.recordCount(), static_cast<std::int64_t>(rows.size()));
}

}
