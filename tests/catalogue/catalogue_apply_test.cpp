// Applying the catalogue to a folder: what a first and a later opening make,
// re-make and register, and what they leave alone.
#include "catalogue_folder.h"
#include "store/errors.h"

#include <set>

using catalogue::CatalogueEntry;
using catalogue::tableCatalogue;

TEST_F(CatalogueFolder, FirstOpeningPerLevel)
{
    // Here rows counts FilesData records, one per registered field, while registered counts the
    // distinct tables those records belong to. Each step from Club towards Combine drops four
    // tables but only three registrations, because one pool table of the four stays registered:
    // 164 to 160 tables, 84 to 81 registrations.
    struct Case { race::Level level; int tables; std::size_t registered; std::int64_t rows; };
    const Case cases[] = {
        {race::Level::Club, 164, 84, 952},
        {race::Level::Division, 160, 81, 926},
        {race::Level::Federation, 156, 78, 898},
        {race::Level::Combine, 152, 75, 872},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(race::levelCode(c.level));
        // Each level gets its own folder, since a table left by the Club pass would count as
        // present at a level where its entry does not apply.
        testsupport::TempFolder levelFolder;
        catalogue::CatalogueContext context;
        context.level = c.level;
        store::Table filesData;
        catalogue::applyTableCatalogue(levelFolder.str(), context, filesData);

        int present = 0;
        for (const auto& e : tableCatalogue()) {
            // Checked in both directions: an entry that applies must have its table, and one that
            // does not apply must have left none behind.
            const bool exists = store::Table(levelFolder.str(), e.name()).exists();
            EXPECT_EQ(exists, e.appliesAt(c.level)) << e.name();
            present += exists ? 1 : 0;
        }
        EXPECT_EQ(present, c.tables);
        // The table was handed over without a folder or name, so the apply call itself has to
        // leave it open on the register. Fatal, because the reads below need an open table.
        ASSERT_TRUE(filesData.isOpen());
        EXPECT_EQ(filesData.recordCount(), c.rows);
        // A table has one record per registered field, so its LeerNaam repeats; the set reduces
        // the records to one name per table.
        std::set<std::string> registered;
        for (filesData.first(); !filesData.eof(); filesData.next())
            registered.insert(filesData.asString("LeerNaam"));
        EXPECT_EQ(registered.size(), c.registered);
    }
}

// Creating a table and registering it are separate decisions. At Combine these three pool tables
// are not made, yet their 14 fields are still registered, whereas ClubNormalSet gets neither a
// table nor a registration.
TEST_F(CatalogueFolder, PoolRegistrationsWrittenWhereTheTablesAreNot)
{
    apply(race::Level::Combine);
    for (const char* table : {"ClubNormalPools1", "DivNormalPools", "FedNormalPools"}) {
        SCOPED_TRACE(table);
        EXPECT_FALSE(tableExists(table));
        EXPECT_EQ(catalogue::registeredLayout(m_filesData, table).size(), 14u);
    }
    EXPECT_TRUE(catalogue::registeredLayout(m_filesData, "ClubNormalSet").empty());
}

TEST_F(CatalogueFolder, SecondOpeningWritesNoRegistrationAndKeepsRows)
{
    apply();
    // One row goes into a table without default rows and one into a table with six, so the second
    // opening is tried against both kinds: DistanceRecord must stay at 1 and NomType at 6 + 1 = 7.
    addRow("DistanceRecord", {{"MemNo", "7"}, {"RaceName", "Kimberley"}});
    addRow("NomType", {{"NomsType", "Mine"}});
    apply();
    EXPECT_EQ(filesDataRows(), 952);
    EXPECT_EQ(tableFileCount(), 164);
    EXPECT_EQ(rowCount("DistanceRecord"), 1);
    EXPECT_EQ(rowCount("NomType"), 7);   // default rows are not written again
}

TEST_F(CatalogueFolder, ScratchTablesAreEmptyAfterEveryOpening)
{
    apply();
    // Every scratch table gets an extra row first; otherwise a table that was merely kept could
    // not be told from one that was emptied.
    for (const auto& e : tableCatalogue()) {
        if (e.rule == catalogue::CreateRule::Scratch)
            addRow(e.name(), {});
    }
    // A window widens this one between openings; the opening puts the layout back.
    store::Table distanceTemp(folder(), "DistanceTemp");
    distanceTemp.createTable({"DistanceTemp", {{"MemNo", store::FieldType::String, 10},
                                               {"Kimberley", store::FieldType::String, 12}}, {}});
    apply();
    for (const auto& e : tableCatalogue()) {
        if (e.rule != catalogue::CreateRule::Scratch)
            continue;
        SCOPED_TRACE(e.name());
        // Empty here means back to the default rows. An entry without a defaults function must
        // hold 0 rows, and one with it exactly as many as the function returns for this context,
        // so the extra row added above must be gone.
        const std::int64_t defaults = e.defaults ? static_cast<std::int64_t>(e.defaults({race::Level::Club, 1, 2026}).size()) : 0;
        EXPECT_EQ(rowCount(e.name()), defaults);
    }
    // Opened again after the second opening to read the layout now on disk: four fields instead of
    // the two written above.
    distanceTemp.open();
    EXPECT_EQ(distanceTemp.definition().fields.size(), 4u);
    EXPECT_FALSE(distanceTemp.hasField("Kimberley"));
}

TEST_F(CatalogueFolder, DeletedTablesComeBack)
{
    apply();
    // The two deletions cover different duties: NomType must regain its six default rows, while
    // DistPoint must come back empty without adding to the nine register rows it already has.
    deleteTableFiles("NomType");     // lookup with default rows, not registered
    deleteTableFiles("DistPoint");   // registered
    apply();
    EXPECT_EQ(column("NomType", "NomsType").size(), 6u);
    EXPECT_TRUE(tableExists("DistPoint"));
    EXPECT_EQ(rowCount("DistPoint"), 0);
    EXPECT_EQ(catalogue::registeredLayout(m_filesData, "DistPoint").size(), 9u);
    EXPECT_EQ(filesDataRows(), 952);   // not registered a second time
}

TEST_F(CatalogueFolder, DeletedFilesDataIsRebuilt)
{
    apply();
    // The apply call left this table open, so it is closed before its files are removed.
    m_filesData.close();
    deleteTableFiles("FilesData");
    apply();
    // The other tables still exist at this point, so registration must depend on what FilesData
    // lacks and not on whether a table was just created.
    EXPECT_EQ(filesDataRows(), 952);
    EXPECT_EQ(registeredTables().size(), 84u);
}

TEST_F(CatalogueFolder, ExistingTableOfAnotherLayoutIsLeftAlone)
{
    const store::TableDef odd{"", {{"Other", store::FieldType::String, 5}}, {}};
    // Both tables are made before the first opening, so the catalogue finds them already there
    // with a single field that its own entries do not have.
    store::Table(folder(), "NomType").createTable(odd);
    store::Table(folder(), "DistPoint").createTable(odd);
    apply();
    for (const char* table : {"NomType", "DistPoint"}) {
        SCOPED_TRACE(table);
        store::Table t(folder(), table);
        t.open();
        EXPECT_EQ(t.definition().fields.size(), 1u);
        EXPECT_TRUE(t.isEmpty());   // no default rows for a table that was there
    }
    // The register holds the entry's layout, not the one on disk.
    EXPECT_EQ(catalogue::registeredLayout(m_filesData, "DistPoint").size(), 9u);
}

TEST_F(CatalogueFolder, RegistrationIsOneUnit)
{
    apply();
    const std::int64_t before = filesDataRows();
    // The third row repeats the first one's key, so the write fails part way.
    EXPECT_THROW(catalogue::registerTableLayout(m_filesData, "Half", {{"A", "String"}, {"B", "String"}, {"A", "Integer"}}, 3),
                 store::KeyViolation);
    // A and B come before the failing row, so an unchanged count shows that they were not kept.
    EXPECT_EQ(filesDataRows(), before);
    EXPECT_TRUE(catalogue::registeredLayout(m_filesData, "Half").empty());
    // Once written, a registration is kept whatever is offered later.
    catalogue::registerTableLayout(m_filesData, "Whole", {{"A", "String"}}, 1);
    // The second offer differs in type, field and count, and all of it must be ignored without an
    // error: the layout stays at the single String field A.
    catalogue::registerTableLayout(m_filesData, "Whole", {{"A", "Integer"}, {"B", "Date"}}, 2);
    EXPECT_EQ(catalogue::registeredLayout(m_filesData, "Whole"),
              (std::vector<catalogue::RegisteredField>{{"A", "String"}}));
}

TEST_F(CatalogueFolder, LayoutLookUp)
{
    apply();
    struct Case { const char* table; std::size_t count; const char* first; const char* last; };
    const Case cases[] = {
        {"BirdRegister", 7, "Colour", "Year"},          // field-name order; BirdName left out
        {"DistPoint", 9, "BreakDistance", "RaceName"},
        {"FixList", 0, "", ""},                          // never registered
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const auto layout = catalogue::registeredLayout(m_filesData, c.table);
        ASSERT_EQ(layout.size(), c.count);
        // front() and back() are undefined on an empty vector, so the case that expects no fields
        // stops at the size check.
        if (c.count) {
            EXPECT_EQ(layout.front().name, c.first);
            EXPECT_EQ(layout.back().name, c.last);
        }
    }
    // A count larger than the rows stops where the next table's rows begin.
    catalogue::registerTableLayout(m_filesData, "AAShort", {{"X", "String"}, {"Y", "Integer"}}, 5);
    // The stored count is 5 but only two rows exist. Reading on by count alone would pick up rows
    // of the table that sorts next, so the look-up must also compare the table name.
    EXPECT_EQ(catalogue::registeredLayout(m_filesData, "AAShort").size(), 2u);
}

TEST_F(CatalogueFolder, CreationPassAloneRegistersAndTakesOverNothing)
{
    // RaceMap is not a catalogue entry, only RaceMap1 is. The older table gets a row so that a
    // take-over would be visible as a row in RaceMap1.
    store::Table older(folder(), "RaceMap");
    older.createTable({"", {{"RaceName", store::FieldType::String, 23}}, {}});
    addRow("RaceMap", {{"RaceName", "Kimberley"}});

    catalogue::CatalogueContext context;
    context.level = race::Level::Federation;
    catalogue::createCatalogueTables(folder(), context);
    EXPECT_EQ(tableFileCount(), 156 + 1);   // and the older RaceMap
    // The register table itself is among those created, but this pass writes no registrations into
    // it.
    EXPECT_EQ(rowCount("FilesData"), 0);
    EXPECT_EQ(rowCount("RaceMap1"), 0);
    // Default rows do belong to the creation pass, unlike registration and take-over.
    EXPECT_EQ(rowCount("Options"), 15);
}
