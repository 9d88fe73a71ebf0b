/*
 * Builds the tables the store suites run on and walks them back as lists of text. Definitions and
 * rows are made as plain values by free functions; the fixture's methods write them to the test
 * folder through a local table object that is gone when the method returns, so a test starts by
 * opening its own. The walks move the caller's cursor and follow whichever index the table is set
 * to. One helper forks a child to leave behind the files of a run that never closed its table.
 */
#include "store_test_support.h"
#include "tied_fork.h"
#include "platform/ascii_case.h"

#include <algorithm>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace storetest {

void StoreTest::create(const std::string& name, const store::TableDef& def)
{
    store::Table table(folder(), name);
    table.createTable(def);
}

void StoreTest::createMembers(const std::string& name)
{
    create(name, membersDef());
    store::Table t(folder(), name);
    t.open();
    appendRows(t, twoMembers());
}

// `def` has to contain MemNo and Name, since every row sets both. Keys are unpadded numbers from
// 0, and the name's letter repeats every 26 rows: row 27 is all 'b', as 27 % 26 is 1.
void StoreTest::createCopyAndEarlier(const std::string& name, const store::TableDef& def, int count,
                                     int nameLength)
{
    create(name, def);
    {
        // The inner block ends the unit and the table object before closeAll() runs below.
        store::Table t(folder(), name);
        t.open();
        store::Transaction unit(t);
        std::vector<Row> rows;
        for (int n = 0; n < count; ++n)
            rows.push_back({{"MemNo", std::to_string(n)},
                            {"Name", std::string(static_cast<std::size_t>(nameLength), char('a' + n % 26))}});
        appendRows(t, rows);
        unit.commit();
    }
    createMembers("Earlier");
    store::engine().closeAll();
}

// Leaves the table at eof, so a caller that needs a current row must move the cursor again. An
// empty table gives an empty list.
std::vector<std::string> column(store::Table& table, const std::string& field)
{
    std::vector<std::string> out;
    for (table.first(); !table.eof(); table.next())
        out.push_back(table.asString(field));
    return out;
}

std::vector<std::string> columnBackwards(store::Table& table, const std::string& field)
{
    std::vector<std::string> out;
    for (table.last(); !table.bof(); table.prior())
        out.push_back(table.asString(field));
    return out;
}

std::string birdKey(const store::Table& table)
{
    return table.asString("MemNo") + "/" + table.asString("Letters");
}

std::vector<std::string> birdKeys(store::Table& table)
{
    std::vector<std::string> out;
    for (table.first(); !table.eof(); table.next())
        out.push_back(birdKey(table));
    return out;
}

store::TableDef birdDef(std::vector<store::IndexDef> indexes)
{
    using store::FieldType;
    return store::TableDef{"Birds",
                           {{"MemNo", FieldType::String, 10},
                            {"Letters", FieldType::String, 10},
                            {"Velocity", FieldType::Float, 0},
                            {"ClubName", FieldType::String, 30},
                            {"Name", FieldType::String, 20},
                            {"Position", FieldType::Integer, 0},
                            {"Flown", FieldType::String, 1}},
                           std::move(indexes)};
}

store::IndexDef ix(std::string name, std::string fields, unsigned options, std::string descField)
{
    store::IndexDef def;
    def.name = std::move(name);
    def.fields = std::move(fields);
    def.primary = options & Primary;
    def.unique = options & Unique;
    // Naming a descending field is enough to mark the index descending; with the option alone, as
    // in ix("ByN", "N", Descending), descField stays empty.
    def.descending = (options & Descending) || !descField.empty();
    def.descField = std::move(descField);
    def.caseInsensitive = options & CaseInsensitive;
    return def;
}

store::IndexDef birdPrimary()
{
    return ix("", "MemNo;Letters;", Primary | Unique);
}

std::vector<Row> birdRows()
{
    auto bird = [](const char* memNo, const char* letters, double velocity, const char* club,
                   const char* name, std::int64_t position, const char* flown) {
        Row row{{"MemNo", std::string(memNo)},   {"Letters", std::string(letters)},
                {"Velocity", velocity},          {"ClubName", std::string(club)},
                {"Name", std::string(name)},     {"Position", position}};
        // An empty flown leaves the field out of the row altogether, so bird 1/C is posted without
        // Flown ever being set.
        if (*flown)
            row.emplace_back("Flown", std::string(flown));
        return row;
    };
    return {bird("10", "A", 1350.25, "Alpha", "adams2", 10, "Y"),
            bird("2", "B", 999.0, "Rand", "Clark", 2, "N"),
            bird("10", "B", 1300.0, "rand", "Adams", 1, "Y"),
            bird("1", "C", 1100.0, "Alpha", "brown", 30, ""),
            bird("2", "A", 1200.5, "Rand", "smith", 3, "Y")};
}

bool namesTable(const std::exception& error, const std::string& tableName)
{
    // A plain substring match: a message that only mentions the name inside a path or a longer
    // name passes too.
    return platform::asciiLowered(error.what()).find(platform::asciiLowered(tableName)) != std::string::npos;
}

store::TableDef membersDef()
{
    using store::FieldType;
    return {"Members",
            {{"MemNo", FieldType::String, 10}, {"Name", FieldType::String, 20}},
            {ix("", "memno;", Primary)}};
}

std::vector<Row> twoMembers()
{
    return {{{"MemNo", std::string("2")}, {"Name", std::string("Jones")}},
            {{"MemNo", std::string("1")}, {"Name", std::string("Smith")}}};
}

std::vector<Row> numberedMembers(int count)
{
    std::vector<Row> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({{"MemNo", std::to_string(1000 + i)}, {"Name", std::string("Member")}});
    return rows;
}

// The ASSERT lines return from this function only, so the caller carries on after a failure unless
// it checks for one.
void runKilled(const std::string& folder, const std::string& table, const std::function<void(store::Table&)>& work)
{
    const pid_t child = testsupport::tiedFork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Nothing of the test framework runs here: any failure is an exit code.
        try {
            store::Table t(folder, table);
            t.open();
            work(t);
            // SIGKILL runs no destructors, so `t` is never closed. `work` may raise it earlier
            // itself, for instance to die inside an open unit.
            raise(SIGKILL);
        } catch (...) {
            _exit(3);
        }
        // _exit skips exit handlers and stdio flushing, which the child inherited from the test
        // process.
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exit code " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
}

}
