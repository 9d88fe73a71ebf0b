// An organisation opened as the program opens one: a fresh base folder, the
// level folder, the shared values, the alias Pavset1 and the catalogue applied,
// with the message double in place. Readers go through the store.
#pragma once
#include "scripted_messages.h"
#include "temp_folder.h"

#include "store/table.h"
#include "race/level.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

class OpenedOrganisation : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens (again) the organisation "Kestrels" of the level, as a pick does.
    void open(race::Level level = race::Level::Club);
    std::string folder() const;
    std::string base() const { return m_base.str(); }

    // Appends one row; values as the store takes them.
    void addRow(const std::string& table, const std::vector<std::pair<std::string, store::Value>>& values);
    // Every field of every row, in the order of the index ("" = primary key, or append order).
    std::vector<std::vector<store::Value>> rows(const std::string& table, const std::string& index = "");
    // The files of the organisation folder, sorted.
    std::vector<std::string> files() const;
    // Those of them that are table files (".db"), without the store's -wal and -shm.
    std::vector<std::string> tableFiles() const;

    testsupport::TempFolder m_base;
    testsupport::ScriptedMessages messages;
    store::Table m_filesData;
    std::string m_name = "Kestrels";
};
