/*
 * Builds a complete organisation on disk for each test and takes it down again, so tests work on
 * real tables and real clock files. SetUp fills the shared values, makes the folder, ties the
 * alias to it and creates the tables; the helpers that touch tables go through that alias and need
 * it done first. Each of those helpers opens a table object of its own for one job, so they share
 * no current row with each other or with the test. File helpers turn Windows paths into places
 * under the temporary base folder.
 */
#include "clock_folder.h"

#include "platform/folders.h"
#include "platform/paths.h"
#include "store/catalogue.h"
#include "store/engine.h"
#include "ui/shared_values.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

void ClockFolder::SetUp()
{
    auto& shared = ui::shared();
    // Start from default values, so that nothing an earlier test set remains.
    shared = ui::SharedValues{};
    shared.baseFolder = base();
    shared.organisationLevel = "Club";
    shared.setOrganisationName("Kestrels");
    shared.organisationFolder = organisationFolder();
    platform::makeFolders(organisationFolder());
    // The order matters: the folder must exist before the alias points to it, and the catalogue
    // creates its tables through the alias.
    store::engine().addAlias(alias, organisationFolder());
    store::applyTableCatalogue(alias, {"Club", 1, 2026}, m_filesData);
}

void ClockFolder::TearDown()
{
    // The member table is closed before the engine closes everything else, and the shared values
    // are reset last for the next test.
    m_filesData.close();
    store::engine().closeAll();
    ui::shared() = ui::SharedValues{};
}

std::string ClockFolder::organisationFolder() const { return platform::joinPath(base(), "PavClub", "Kestrels"); }

std::string ClockFolder::place(const std::string& windowsPath) const
{
    // The folder found as the program finds it; the name exactly as given.
    const auto cut = windowsPath.find_last_of("\\:");
    // Without a backslash or colon the whole text is a file name in the base folder.
    if (cut == std::string::npos)
        return platform::joinPath(base(), windowsPath);
    // The folder part keeps its separator: "c:\Tipes\W1.txt" splits into "c:\Tipes\" and "W1.txt".
    // Only the folder goes through fixedPath.
    return platform::joinPath(platform::fixedPath(windowsPath.substr(0, cut + 1), base()), windowsPath.substr(cut + 1));
}

void ClockFolder::put(const std::string& windowsPath, const std::string& bytes) const
{
    const fs::path path = place(windowsPath);
    fs::create_directories(path.parent_path());
    // Binary mode keeps line ends as given. The temporary stream closes at the end of the
    // statement, so the file can be read at once.
    std::ofstream(path, std::ios::binary) << bytes;
}

bool ClockFolder::exists(const std::string& windowsPath) const { return fs::exists(place(windowsPath)); }

void ClockFolder::allocate(const std::string& raceNo, const std::string& raceName, const std::string& memNo,
                           std::int64_t shipped)
{
    // The name is made from the number, "Member 17" for 17, and need not match one given to
    // addMember.
    addRow("ElecTemp", {{"RaceNo", raceNo}, {"RaceName", raceName}, {"MemNo", memNo},
                        {"MemberName", "Member " + memNo}, {"Group", "A"}, {"OrgName", "Kestrels"},
                        {"Shipped", shipped}});
}

void ClockFolder::addMember(const std::string& memNo, const std::string& name, const std::string& group,
                            const std::string& club)
{
    addRow("MembersList1", {{"MemNo", memNo}, {"MemberName", name}, {"Group", group}, {"OrgName", club}});
}

void ClockFolder::addRow(const std::string& table, const std::vector<std::pair<std::string, store::Value>>& values)
{
    store::Table t(alias, table);
    t.open();
    t.append();
    for (const auto& [field, value] : values)
        t.setValue(field, value);
    t.post();
}

std::int64_t ClockFolder::rowCount(const std::string& table)
{
    store::Table t(alias, table);
    t.open();
    return t.recordCount();
}

std::vector<std::string> ClockFolder::column(const std::string& table, const std::string& field,
                                             const std::string& index)
{
    store::Table t(alias, table);
    // The index is chosen before opening, and it decides the order of the values returned. An
    // empty table gives an empty list, so callers that index the result need a row.
    t.setIndexName(index);
    t.open();
    std::vector<std::string> values;
    for (t.first(); !t.eof(); t.next())
        values.push_back(t.asString(field));
    return values;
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

racecalc::InterpretationRequest ClockFolder::request(const std::string& clockCode, const std::string& breederNo) const
{
    // The date is fixed, so results do not depend on the day the tests run.
    return {clockCode, breederNo, base(), alias, {2026, 6, 15}};
}
