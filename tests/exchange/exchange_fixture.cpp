/*
 * Fills an open club with two members and two races to pass on, then gives the tests drive folders
 * below the base folder and ways to look at what arrived there. The organisation has to be open
 * before rows are added.
 */
#include "exchange_fixture.h"

#include "table_rows.h"
#include "exchange/staging.h"
#include "platform/folders.h"
#include "platform/path_walk.h"
#include "platform/paths.h"

#include <algorithm>
#include <filesystem>

void ExchangeTest::SetUp()
{
    open();
    addRow("FixList", {{"OrgName", "Kestrels"}, {"Measure", "Km"}});
    addMember("101", "Kestrels");
    addMember("102", "Kestrels");
    // Alpha gets one bird, of member 101, and Bravo gets none.
    addRace("Alpha", "Y", {{{"MemNo", "101"}, {"Letters", "SA"}, {"Year", "2026"}, {"RingNo", "1"}}});
    addRace("Bravo", "N");
}

std::string ExchangeTest::driveFolder(char letter, const std::string& rest) const
{
    std::string folder = platform::driveFolder(letter, base());
    if (!rest.empty())
        folder = platform::joinPath(folder, rest);
    platform::makeFoldersWalked(folder);
    return folder;
}

std::vector<std::string> ExchangeTest::filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    // The error code makes a folder that cannot be opened give an empty list instead of throwing.
    // Links need their own check, as is_regular_file follows them.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && !entry.is_symlink())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::int64_t ExchangeTest::rowsIn(const std::string& folder, const std::string& table)
{
    return testsupport::rowCount(folder, table);
}

std::string ExchangeTest::staging() const { return exchange::stagingFolder(base()); }
