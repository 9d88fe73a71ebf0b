/*
 * Buffers award rows in memory and writes them later, and refills an "All" table from its three
 * class tables. Calls to put touch no database; flush then turns each gathered table into one
 * transaction. The rebuild reads every source to the end first and appends the copies afterwards
 * in a single transaction.
 */
#include "award_writes.h"

#include "store/table.h"

#include <set>

namespace schemes {

void AwardWrites::put(const std::string& table, std::vector<store::Value> key, store::FieldValues fields)
{
    Pending& p = m_tables[table];
    const auto found = p.byKey.find(key);
    if (found != p.byKey.end()) {
        // The whole field list is replaced, not merged: a field given only by the earlier row is
        // gone.
        p.rows[found->second] = std::move(fields);
        return;
    }
    // The size is taken before the push, so it is the slot the new row gets. The key is copied
    // here because the next line moves it; keys and rows must stay in step for flush to pair them.
    p.byKey.emplace(key, p.rows.size());
    p.keys.push_back(std::move(key));
    p.rows.push_back(std::move(fields));
}

void AwardWrites::flush(const std::string& database)
{
    for (auto& [name, pending] : m_tables) {
        store::Table table(database, name);
        table.open();
        store::Transaction unit(table);
        for (std::size_t i = 0; i < pending.rows.size(); ++i) {
            if (table.findKey(pending.keys[i]))
                table.edit();
            else
                table.append();
            // On a row found, fields not in the list keep their stored values.
            for (const auto& [field, value] : pending.rows[i])
                table.setValue(field, value);
            table.post();
        }
        unit.commit();
    }
    // Reached only when every table was written; after an exception all gathered rows remain,
    // including those of tables already done.
    m_tables.clear();
}

namespace {

std::vector<std::string> groupOf(const store::Table& t, AwardKind kind)
{
    if (kind == AwardKind::Loft)
        return {t.asString("Flyer")};
    return {t.asString("BandNo"), t.asString("Letters"), t.asString("Year")};
}

std::vector<std::string> keyOf(const store::Table& t, AwardKind kind)
{
    if (kind == AwardKind::Loft)
        return {t.asString("Clubname"), t.asString("RaceName"), t.asString("Flyer")};
    return {t.asString("Clubname"), t.asString("RaceName"), t.asString("BandNo"), t.asString("Letters"),
            t.asString("Year")};
}

}

void rebuildAllTable(const std::string& database, const AllRebuild& rebuild)
{
    store::Table all(database, rebuild.allTable);
    all.open();
    all.emptyTable();
    std::vector<std::string> fields;
    for (const auto& f : all.definition().fields)
        fields.push_back(f.name);

    std::vector<store::FieldValues> copies;
    std::set<std::vector<std::string>> keysInAll;
    for (const AllSource& source : rebuild.sources) {
        store::Table table(database, source.table);
        table.open();
        table.setIndexName(source.index);
        // No row yields an empty group, so the first row read starts one.
        std::vector<std::string> group;
        int taken = 0;
        for (table.first(); !table.eof(); table.next()) {
            auto rowGroup = groupOf(table, rebuild.kind);
            if (rowGroup != group) {
                group = std::move(rowGroup);
                taken = 0;
            }
            // The limit is tested first so that a row beyond it never enters the key set. With a
            // limit of 2, a bird's third short row is passed over unrecorded, and the same race
            // can still be taken from the mid table.
            if (taken >= source.limit || !keysInAll.insert(keyOf(table, rebuild.kind)).second)
                continue;
            ++taken;
            store::FieldValues row;
            // Fields the source table lacks are left out of the copy.
            for (const std::string& field : fields)
                if (table.hasField(field))
                    row.emplace_back(field, table.value(field));
            copies.push_back(std::move(row));
        }
    }
    store::Transaction unit(all);
    store::appendRows(all, copies);
    unit.commit();
}

}
