/*
 * Checks that folderEntries gives bare names in sorted order, files and folders alike, and answers
 * a missing folder with an empty list.
 */
#include "platform/folders.h"
#include "temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(FolderEntries, ListsHiddenEntriesSortedWithoutDots)
{
    testsupport::TempFolder folder;
    std::ofstream(folder / "b.db") << "x";
    std::ofstream(folder / ".hidden") << "x";
    fs::create_directory(folder / "a");
    EXPECT_EQ(platform::folderEntries(folder.str()), (std::vector<std::string>{".hidden", "a", "b.db"}));
    EXPECT_TRUE(platform::folderEntries((folder / "missing").string()).empty());
}
