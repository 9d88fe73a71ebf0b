// An organisation folder in a fresh base folder, laid out as the program lays it
// out (base / level folder / name), with the catalogue applied on request, and
// readers and writers that go through the store like any window would. The
// program's state is put back when the test ends.
#pragma once
#include "program_state.h"
#include "table_rows.h"
#include "temp_folder.h"

#include "catalogue/catalogue.h"
#include "race/level.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class CatalogueFolder : public ::testing::Test {
protected:
    // The organisation folder is made at club level.
    CatalogueFolder();

    // Applies the catalogue to the organisation folder of the level (made when
    // missing); FilesData stays open in m_filesData.
    void apply(race::Level level = race::Level::Club, int countryIndex = 1, int year = 2026);

    // Marks the register of tables (FilesData) read-only by its mode as an
    // archive's owner does, or gives its write bits back; its open object is
    // closed first, so the next look judges the file anew. Every other table
    // still takes writes: what passes over them is the register's answer alone.
    void markRegister(bool readOnly);

    std::string base() const { return m_base.str(); }
    // base / the level's folder / the organisation's name.
    std::string folder() const;
    bool tableExists(const std::string& table) const;
    // The table's files as a hand at the keyboard deletes them.
    void deleteTableFiles(const std::string& table) const;
    // Catalogue tables present in the folder as files.
    int tableFileCount() const;
    // The files of the organisation folder, sorted; and those of them that are
    // table files (".db"), without the store's side files.
    std::vector<std::string> files() const;
    std::vector<std::string> tableFiles() const;

    // Rows of the folder's tables (table_rows.h).
    void addRow(const std::string& table, const testsupport::FieldValues& values) const;
    std::vector<std::string> column(const std::string& table, const std::string& field,
                                    const std::string& index = "") const;
    std::vector<std::vector<store::Value>> rows(const std::string& table, const std::string& index = "") const;
    std::int64_t rowCount(const std::string& table) const;

    // Table names with FilesData rows, and how many rows in all.
    std::vector<std::string> registeredTables();
    std::int64_t filesDataRows();

    testsupport::ProgramState m_state;
    testsupport::TempFolder m_base;
    std::string m_name = "Kestrels";
    race::Level m_level = race::Level::Club;
    store::Table m_filesData;
};
