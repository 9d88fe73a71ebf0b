// An organisation folder with the catalogue's tables at a level, and small
// readers and writers of race files for the race library's tests, all through
// the store (table_rows.h).
#pragma once
#include "race/level.h"
#include "race/race_rows.h"
#include "store/value.h"
#include "table_rows.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// The race day the tests clock on, and the names and counts a written row takes.
inline const double march8 = store::encodeDate(2026, 3, 8);
inline const race::LevelValues names{"Member Club", "Own Org", 12, 340};

// Field and value pairs of one row.
using RowOf = testsupport::FieldValues;

class RaceFolder : public ::testing::Test {
protected:
    void TearDown() override;

    // The catalogue's tables at the level (nothing registered).
    void createTables(race::Level level = race::Level::Club);
    std::string folder() const { return m_folder.str(); }

    // A race file of the current layout, or of the layout made before `SecFrac`.
    void makeRaceFile(const std::string& race, race::Level level = race::Level::Club);
    void makeRaceFileWithoutSecFrac(const std::string& race);

    // Appends a row of these values and posts it.
    void addRow(const std::string& table, const RowOf& values) const;
    // One field of every row as text, in the order of the index ("" = primary key).
    std::vector<std::string> column(const std::string& table, const std::string& field,
                                    const std::string& index = "") const;
    // One field of the row with this primary key, as text.
    std::string field(const std::string& table, const std::vector<store::Value>& key, const std::string& name) const;
    std::int64_t rowCount(const std::string& table) const;

    testsupport::TempFolder m_folder;
};
