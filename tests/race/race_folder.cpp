/*
 * Gives the race tests a temporary folder and passes their table work on to the catalogue and the
 * store. Tests make the tables or race files they need first, then add rows and read them back as
 * text.
 */
#include "race_folder.h"

#include "catalogue/catalogue.h"
#include "catalogue/race_file.h"
#include "store/engine.h"
#include "store/table.h"

void RaceFolder::TearDown()
{
    // Runs before `m_folder` is destroyed, so no table is still open when the folder goes.
    store::engine().closeAll();
}

void RaceFolder::createTables(race::Level level)
{
    catalogue::createCatalogueTables(folder(), {level, 1, 2026});
}

void RaceFolder::makeRaceFile(const std::string& race, race::Level level)
{
    store::Table(folder(), race).createTable(catalogue::raceFileDef(race, level));
}

void RaceFolder::makeRaceFileWithoutSecFrac(const std::string& race)
{
    store::TableDef def = catalogue::raceFileDef(race, race::Level::Club);
    // Relies on `SecFrac` being the last field of the current layout.
    def.fields.pop_back();
    store::Table(folder(), race).createTable(def);
}

void RaceFolder::addRow(const std::string& table, const RowOf& values) const
{
    testsupport::addRow(folder(), table, values);
}

std::vector<std::string> RaceFolder::column(const std::string& table, const std::string& name,
                                            const std::string& index) const
{
    return testsupport::column(folder(), table, name, index);
}

std::string RaceFolder::field(const std::string& table, const std::vector<store::Value>& key,
                              const std::string& name) const
{
    store::Table t(folder(), table);
    t.open();
    if (!t.findKey(key)) {
        // Marks the test failed without stopping it, and the caller goes on with an empty text.
        ADD_FAILURE() << "no row of that key in " << table;
        return {};
    }
    return t.asString(name);
}

std::int64_t RaceFolder::rowCount(const std::string& table) const
{
    return testsupport::rowCount(folder(), table);
}
