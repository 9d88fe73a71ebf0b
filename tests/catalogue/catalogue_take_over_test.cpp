// Taking over the earlier version's member register and race programme: once,
// into a table just created, never again afterwards, and never lost to a kill.
#include "catalogue_folder.h"

#include "killed_run.h"
#include "catalogue/catalogue.h"
#include "store/bound_table.h"
#include "store/engine.h"
#include "store/progress_watch.h"
#include "table_rows.h"

#include <csignal>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using store::FieldType;

// The earlier version's tables, as far as the take-overs read them.
store::TableDef oldMembers()
{
    store::TableDef def;
    // None of these is IDNo, Club, Clock or Union, which the new register does have. The first
    // test below relies on that gap: fields without a source must come out empty. No index is
    // defined either.
    for (const char* f : {"MemNo", "OrgName", "MemberFirstName", "MemberLastName", "Group", "Address1", "Address2",
                          "Address3", "Address4", "PostalZipCode", "HomeTelephone", "WorkTelephone",
                          "CellTelephone", "MemberName"})
        def.fields.push_back({f, FieldType::String, 40});
    for (const char* f : {"Latitude1", "Latitude2", "Longitude1", "Longitude2"})
        def.fields.push_back({f, FieldType::Integer, 0});
    for (const char* f : {"Latitude3", "Longitude3"})
        def.fields.push_back({f, FieldType::Float, 0});
    return def;
}

store::TableDef oldRaces()
{
    store::TableDef def;
    for (const char* f : {"RaceName", "RaceType", "Flown", "RacePoint", "Weather", "Wind"})
        def.fields.push_back({f, FieldType::String, 30});
    def.fields.push_back({"RaceDate", FieldType::Date, 0});
    def.fields.push_back({"Members", FieldType::Integer, 0});
    def.fields.push_back({"Pigeons", FieldType::Integer, 0});
    return def;
}

}

class CatalogueTakeOver : public CatalogueFolder {
protected:
    // Fills an older table with rows numbered from 1, each value derived from the row number so
    // that a copied row can be recognised. Member 2, for example, gets Longitude2 = 22 and
    // Latitude3 = 14.5. With rows = 0 the table exists but is empty. Fields not set here, such as
    // Latitude2, stay null.
    void makeOlder(const char* table, const store::TableDef& def, int rows)
    {
        store::Table older(folder(), table);
        older.createTable(def);
        older.open();
        for (int i = 1; i <= rows; ++i) {
            older.append();
            // The table name decides which fields are set: anything other than "MembersList" is
            // filled as a race programme, so its definition must have the race fields.
            if (std::string(table) == "MembersList") {
                older.setString("MemNo", std::to_string(i));
                older.setString("MemberName", "Member " + std::to_string(i));
                older.setString("Address2", "Street " + std::to_string(i));
                older.setString("CellTelephone", "082 555 000" + std::to_string(i));
                older.setInteger("Latitude1", 33);
                older.setInteger("Longitude2", 20 + i);
                older.setFloat("Latitude3", 12.5 + i);
            } else {
                older.setString("RaceName", "Race " + std::to_string(i));
                older.setString("RaceType", "Normal Program Races");
                older.setString("Flown", "Y");
                older.setString("RacePoint", "Kimberley");
                // The row number is used as the day in April 2026, so at most 30 rows can be made
                // with valid dates.
                older.setDateTime("RaceDate", store::encodeDate(2026, 4, i));
                older.setInteger("Members", 10 + i);
                older.setInteger("Pigeons", 100 + i);
            }
            older.post();
        }
    }
    // Removes the rows but leaves the table in place. That difference matters to the tests below:
    // the next run finds an existing table and must not take the older rows over again.
    void emptyTable(const char* table) const
    {
        store::Table t(folder(), table);
        t.emptyTable();
    }
};

TEST_F(CatalogueTakeOver, MembersCopiedOnceIntoANewRegister)
{
    // The older table has to be there before the first run, since the copy happens when the new
    // register is created.
    makeOlder("MembersList", oldMembers(), 3);
    apply();
    EXPECT_EQ(column("MembersList1", "MemberName"), (std::vector<std::string>{"Member 1", "Member 2", "Member 3"}));
    store::Table members(folder(), "MembersList1");
    members.open();
    ASSERT_TRUE(members.findKey({std::string("2")}));
    EXPECT_EQ(members.asString("Address2"), "Street 2");
    EXPECT_EQ(members.asString("CellTelephone"), "082 555 0002");
    EXPECT_EQ(members.asInteger("Latitude1"), 33);
    EXPECT_EQ(members.asInteger("Longitude2"), 22);
    EXPECT_DOUBLE_EQ(members.asFloat("Latitude3"), 14.5);
    for (const char* f : {"IDNo", "Club", "Clock", "Union"})
        EXPECT_EQ(members.asString(f), "") << f;
    EXPECT_TRUE(members.isNull("Latitude2"));   // empty in the older table, empty here
    members.close();
    EXPECT_EQ(rowCount("MembersList"), 3);

    // The older table still has its three members at this point, so a run that judged by an empty
    // register instead of a new one would bring them back.
    emptyTable("MembersList1");
    apply();
    EXPECT_EQ(rowCount("MembersList1"), 0);
}

TEST_F(CatalogueTakeOver, MembersNotCopiedIntoAnExistingRegister)
{
    // The first run creates an empty register with no older table to read. The older table appears
    // afterwards, and the second run must ignore it.
    apply();
    makeOlder("MembersList", oldMembers(), 3);
    apply();
    EXPECT_EQ(rowCount("MembersList1"), 0);
}

TEST_F(CatalogueTakeOver, RacesCopiedOnlyIntoANewProgramme)
{
    makeOlder("RaceMap", oldRaces(), 5);
    apply();
    ASSERT_EQ(rowCount("RaceMap1"), 5);
    store::Table races(folder(), "RaceMap1");
    races.open();
    // The key is the race name followed by the race type. Row 3 was filled with 3 April, 13
    // members and 103 pigeons, which the checks below expect back.
    ASSERT_TRUE(races.findKey({std::string("Race 3"), std::string("Normal Program Races")}));
    EXPECT_EQ(races.asString("Flown"), "Y");
    EXPECT_EQ(races.asString("RacePoint"), "Kimberley");
    EXPECT_DOUBLE_EQ(races.asDateTime("RaceDate"), store::encodeDate(2026, 4, 3));
    EXPECT_EQ(races.asInteger("Members"), 13);
    EXPECT_EQ(races.asInteger("Pigeons"), 103);
    races.close();

    // The user deletes every race: they stay deleted.
    emptyTable("RaceMap1");
    apply();
    EXPECT_EQ(rowCount("RaceMap1"), 0);
    EXPECT_EQ(rowCount("RaceMap"), 5);
}

TEST_F(CatalogueTakeOver, EmptyOlderProgrammeGivesNothing)
{
    makeOlder("RaceMap", oldRaces(), 0);
    apply();
    EXPECT_EQ(rowCount("RaceMap1"), 0);
}

// An opening killed at any moment of the catalogue, then opened again: every
// table holds what one whole opening gives it, its default rows and the rows it
// takes over included, since a table found there is never filled again.
TEST_F(CatalogueTakeOver, AnOpeningKilledAtAnyMomentLeavesNoTableWithoutItsFirstRows)
{
    makeOlder("MembersList", oldMembers(), 3);
    catalogue::CatalogueContext context;
    // Runs one complete opening and then releases the table handed back, so that no binding from
    // one run is left when the folder is compared or replaced.
    const auto applyWhole = [&] {
        store::Table filesData;
        catalogue::applyTableCatalogue(folder(), context, filesData);
        store::closeAndUnbind(filesData);
    };
    const std::string start = folder() + ".start";
    // The engine gives up its tables before the folder is copied, and again in the loop before the
    // folder is deleted and put back. Otherwise it could go on working with files that are no
    // longer the ones in the folder.
    store::engine().closeAll();
    fs::copy(folder(), start, fs::copy_options::recursive);

    store::Progress whole;
    // The watcher keeps the latest state, so after the run whole.writes is the total number of
    // writes. It is removed before the reference rows are read.
    store::watchProgress([&](const store::Progress& now) { whole = now; });
    applyWhole();
    store::watchProgress(nullptr);
    const auto reference = testsupport::folderRows(folder());
    ASSERT_GT(whole.writes, 0u);

    for (std::size_t k = 1; k <= 12; ++k) {
        // Spreads twelve kill points evenly over the run, rounding down. With 600 writes they fall
        // at 50, 100 and so on up to 600, the last being the final write.
        const std::size_t write = k * whole.writes / 12;
        SCOPED_TRACE("killed at write " + std::to_string(write) + " of " + std::to_string(whole.writes));
        store::engine().closeAll();
        fs::remove_all(folder());
        fs::copy(start, folder(), fs::copy_options::recursive);
        // SIGKILL cannot be caught and ends the process that raises it, so no destructor or
        // closing step tidies up behind it. The equality test picks out one exact write. The run
        // that follows has to finish the job on whatever files were left, and must arrive at the
        // same rows as the undisturbed run.
        testsupport::runUntilKilled([&] {
            store::watchProgress([&](const store::Progress& now) {
                if (now.writes == write)
                    raise(SIGKILL);
            });
            applyWhole();
        });
        applyWhole();
        EXPECT_EQ(testsupport::folderRows(folder()), reference);
    }
}
