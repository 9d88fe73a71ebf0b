/*
 * Maps the Windows paths of clock files to places under the fixture's base folder, and fills and
 * reads the club's tables for the tests. put and exists both go through place, so a file is looked
 * for by the same rule that wrote it. Allocations and members go in as plain rows, and clockRows
 * turns the clock table into lines a test can compare.
 */
#include "clock_folder.h"

#include "platform/folders.h"
#include "platform/paths.h"
#include "store/table.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

std::string ClockFolder::place(const std::string& windowsPath) const
{
    // The folder found as the program finds it; the name exactly as given.
    const auto cut = windowsPath.find_last_of("\\:");
    if (cut == std::string::npos)
        return platform::joinPath(base(), windowsPath);
    // For "c:\Tipes\W1.txt" the cut is at 8: "c:\Tipes\" is mapped and "W1.txt" joined on
    // unchanged, so a test can tell W1.txt from w1.txt.
    return platform::joinPath(platform::fixedPath(windowsPath.substr(0, cut + 1), base()), windowsPath.substr(cut + 1));
}

void ClockFolder::put(const std::string& windowsPath, const std::string& bytes) const
{
    const fs::path path = place(windowsPath);
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

bool ClockFolder::exists(const std::string& windowsPath) const { return fs::exists(place(windowsPath)); }

void ClockFolder::allocate(const std::string& raceNo, const std::string& raceName, const std::string& memNo,
                           std::int64_t shipped)
{
    addRow("ElecTemp", {{"RaceNo", raceNo}, {"RaceName", raceName}, {"MemNo", memNo},
                        {"MemberName", "Member " + memNo}, {"Group", "A"}, {"OrgName", "Kestrels"},
                        {"Shipped", shipped}});
}

void ClockFolder::addMember(const std::string& memNo, const std::string& name, const std::string& group,
                            const std::string& club)
{
    addRow("MembersList1", {{"MemNo", memNo}, {"MemberName", name}, {"Group", group}, {"OrgName", club}});
}

std::vector<std::string> ClockFolder::clockRows()
{
    store::Table t(alias, "ElectronicClocks3");
    t.open();
    std::vector<std::string> rows;
    for (t.first(); !t.eof(); t.next())
        rows.push_back(t.asString("MemNo") + "|" + t.asString("Letters") + "|" + t.asString("Year") + "|"
                       + t.asString("RingNo") + "|" + t.asString("RaceName"));
    return rows;
}

clocks::InterpretationRequest ClockFolder::request(const std::string& clockCode, const std::string& breederNo) const
{
    // The date is fixed, so the request is the same on whatever day the suite runs.
    return {clockCode, breederNo, base(), alias, {2026, 6, 15}};
}
