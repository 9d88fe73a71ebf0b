// Shared by the store suites: a fresh folder per test, a small bird table with
// rows whose orders differ by every index option, walks that list a column, and
// a run killed with its table open.
#pragma once
#include "program_state.h"
#include "temp_folder.h"

#include "store/append_rows.h"
#include "store/engine.h"
#include "store/errors.h"
#include "store/table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace storetest {

using Row = store::FieldValues;

class StoreTest : public ::testing::Test {
protected:
    std::string folder() const { return m_folder.str(); }
    // Creates the table in the test folder (replacing any) and leaves it closed.
    void create(const std::string& name, const store::TableDef& def);
    // Creates the members table `name` (membersDef()) holding twoMembers(), closed.
    void createMembers(const std::string& name = "Members");
    // For a copy over an earlier file: the table `name` (made with `def`) filled
    // with `count` members whose names are `nameLength` letters, in one commit, and
    // "Earlier" holding twoMembers(); both closed.
    void createCopyAndEarlier(const std::string& name, const store::TableDef& def, int count, int nameLength);

    // Aliases and open tables must not leak from one test into the next.
    testsupport::ProgramState m_state;
    testsupport::TempFolder m_folder;
};

// Appends and posts one row per entry.
using store::appendRows;

// The field as text for every row, walking first()..eof() or last()..bof().
std::vector<std::string> column(store::Table& table, const std::string& field);
std::vector<std::string> columnBackwards(store::Table& table, const std::string& field);

// "MemNo/Letters" of the current row: the bird table's primary key as one text.
std::string birdKey(const store::Table& table);
std::vector<std::string> birdKeys(store::Table& table);

// Index options for ix(), combined with |.
enum IndexOption : unsigned { Primary = 1, Unique = 2, Descending = 4, CaseInsensitive = 8 };

// An index definition in one line; descField names the one descending field.
store::IndexDef ix(std::string name, std::string fields, unsigned options = 0, std::string descField = "");

// MemNo String 10, Letters String 10, Velocity Float, ClubName String 30,
// Name String 20, Position Integer, Flown String 1; the given indexes.
store::TableDef birdDef(std::vector<store::IndexDef> indexes);
store::IndexDef birdPrimary();

// Five birds, appended in an order that is neither key order nor any index's:
//   key     Velocity  ClubName  Name     Position  Flown
//   10/A    1350.25   Alpha     adams2   10        Y
//   2/B     999       Rand      Clark    2         N
//   10/B    1300      rand      Adams    1         Y
//   1/C     1100      Alpha     brown    30        ""
//   2/A     1200.5    Rand      smith    3         Y
std::vector<Row> birdRows();

// MemNo String 10 (the key), Name String 20.
store::TableDef membersDef();
// Members 2 Jones and 1 Smith, in that order.
std::vector<Row> twoMembers();
// `count` members 1000, 1001, ... all named "Member", in that order.
std::vector<Row> numberedMembers(int count);

// Opens the table in a child process, runs `work` on it and kills the child while
// the table is still open, as a crash ends a run. The test fails unless the child
// died of that kill.
void runKilled(const std::string& folder, const std::string& table, const std::function<void(store::Table&)>& work);

// True when the error's message names the table (any case).
bool namesTable(const std::exception& error, const std::string& tableName);

}
