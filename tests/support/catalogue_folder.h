// A fresh organisation folder and the catalogue applied to it, with small
// readers that go through the store like any window would.
#pragma once
#include "catalogue/catalogue.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class CatalogueFolder : public ::testing::Test {
protected:
    // Applies the catalogue to the folder; FilesData stays open in m_filesData.
    void apply(race::Level level = race::Level::Club, int countryIndex = 1, int year = 2026);

    std::string folder() const { return m_folder.str(); }
    bool tableExists(const std::string& table) const;
    void deleteTableFiles(const std::string& table) const;
    // Catalogue tables present in the folder as files.
    int tableFileCount() const;
    std::int64_t rowCount(const std::string& table) const;
    // One field of every row, as text, in the order of the index ("" = primary or append order).
    std::vector<std::string> column(const std::string& table, const std::string& field,
                                    const std::string& index = "") const;
    // Appends a row with these texts and posts it.
    void addRow(const std::string& table, const std::vector<std::pair<std::string, std::string>>& values) const;
    // Table names with FilesData rows, and how many rows in all.
    std::vector<std::string> registeredTables();
    std::int64_t filesDataRows();

    testsupport::TempFolder m_folder;
    store::Table m_filesData;
};
