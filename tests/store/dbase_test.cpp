// dBASE files of the earlier edition read through a table object: fields by name
// in any case, rows in file order without the deleted ones, searches on a field
// list, and no writes.
#include "store_test_support.h"

#include "dbf_number.h"
#include "file_bytes.h"

#include <shapefil.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <set>

namespace {

using namespace storetest;
namespace fs = std::filesystem;

// The files this process holds open whose name is `name`: the private copies
// read while a dBASE table is open.
std::set<fs::path> openFilesNamed(const std::string& name)
{
    std::set<fs::path> files;
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator("/proc/self/fd", ec)) {
        const fs::path file = fs::read_symlink(fd.path(), ec);
        if (!ec && file.filename() == name)
            files.insert(file);
    }
    return files;
}

class Dbase : public StoreTest {
protected:
    // The folder of this process's private copies, found through a copy of the
    // member file read and let go: every copy made after it lies inside it.
    fs::path privateCopies() const
    {
        store::Table t(folder(), "NAAMLYS.DBF");
        t.open();
        const auto copies = openFilesNamed("NAAMLYS.db");
        return copies.size() == 1 ? copies.begin()->parent_path().parent_path() : fs::path();
    }

    // A member file as the earlier edition wrote it; row 2 is marked deleted.
    void SetUp() override
    {
        const std::string path = folder() + "/NAAMLYS.DBF";
        DBFHandle h = DBFCreate(path.c_str());
        ASSERT_NE(h, nullptr);
        DBFAddField(h, "LIDNO", FTString, 6, 0);
        DBFAddField(h, "NAAM", FTString, 20, 0);
        DBFAddField(h, "AFSTAND", FTDouble, 10, 3);
        DBFAddField(h, "HOKKE", FTInteger, 4, 0);
        DBFAddField(h, "DATUM", FTDate, 8, 0);
        struct Member { const char* no; const char* name; double dist; int lofts; const char* date; };
        const Member rows[] = {
            {"30", "Botha", 512.25, 2, "20240317"},
            {"4", "Gone", 1, 1, "20240101"},
            {"12", "M\xfcller", 498.5, 0, ""},
        };
        for (int i = 0; i < 3; ++i) {
            DBFWriteStringAttribute(h, i, 0, rows[i].no);
            DBFWriteStringAttribute(h, i, 1, rows[i].name);
            testsupport::writeDbfNumber(h, i, 2, rows[i].dist);
            DBFWriteIntegerAttribute(h, i, 3, rows[i].lofts);
            if (*rows[i].date) {
                // The library writes a date only as its raw "yyyymmdd" bytes.
                std::string date = rows[i].date;
                DBFWriteAttributeDirectly(h, i, 4, date.data());
            } else
                DBFWriteNULLAttribute(h, i, 4);
        }
        DBFMarkRecordDeleted(h, 1, 1);
        DBFClose(h);
    }
};

TEST_F(Dbase, ReadsLiveRowsInFileOrderThroughADbaseAlias)
{
    store::engine().addAlias("Basset", folder(), store::Driver::Dbase);
    store::Table t("Basset", "naamlys.dbf");
    EXPECT_TRUE(t.exists());
    t.open();
    EXPECT_EQ(t.recordCount(), 2);
    EXPECT_EQ(column(t, "LidNo"), (std::vector<std::string>{"30", "12"}));
    t.first();
    EXPECT_EQ(t.asString("Naam"), "Botha");
    EXPECT_DOUBLE_EQ(t.asFloat("afstand"), 512.25);
    EXPECT_EQ(t.asInteger("Hokke"), 2);
    EXPECT_EQ(t.asString("Datum"), "03/17/2024");
    t.next();
    EXPECT_EQ(t.asString("Naam"), "M\xc3\xbcller");
    EXPECT_TRUE(t.isNull("Datum"));
}

TEST_F(Dbase, SearchesOnAFieldListAndRefusesWrites)
{
    store::Table t(folder(), "NAAMLYS.DBF");
    t.setIndexFieldNames("LidNo");
    t.open();
    EXPECT_EQ(column(t, "LidNo"), (std::vector<std::string>{"12", "30"}));
    EXPECT_TRUE(t.findKey({"30"}));
    EXPECT_EQ(t.asString("Naam"), "Botha");
    EXPECT_THROW(t.append(), store::EngineError);
    EXPECT_THROW(t.edit(), store::EngineError);
    EXPECT_THROW(t.deleteRow(), store::EngineError);
    try {
        t.emptyTable();
        ADD_FAILURE() << "emptied a dBASE table";
    } catch (const store::EngineError& e) {
        EXPECT_TRUE(namesTable(e, "NAAMLYS.DBF")) << e.what();
    }
}

TEST_F(Dbase, TwoObjectsReadOneFileAndLeaveNoCopiesBehind)
{
    std::set<fs::path> copies;
    {
        store::Table a(folder(), "NAAMLYS.DBF");
        store::Table b(folder(), "naamlys.dbf");
        a.open();
        b.open();
        a.next();
        EXPECT_EQ(a.asString("LidNo"), "12");
        EXPECT_EQ(b.asString("LidNo"), "30");
        copies = openFilesNamed("NAAMLYS.db");
        ASSERT_EQ(copies.size(), 2u);
        // Each in a folder of its own, inside one that is this user's alone.
        for (const fs::path& copy : copies)
            EXPECT_EQ(fs::status(copy.parent_path().parent_path()).permissions() & fs::perms::all,
                      fs::perms::owner_all)
                << copy;
    }
    for (const fs::path& copy : copies)
        EXPECT_FALSE(fs::exists(copy.parent_path())) << copy;
}

// What opening the file says when it refuses it; "" when it opens. The object
// is closed either way.
std::string refusalOpening(const std::string& folder, const char* file)
{
    store::Table t(folder, file);
    try {
        t.open();
    } catch (const store::EngineError& e) {
        EXPECT_FALSE(t.isOpen());
        return e.what();
    }
    t.close();
    return {};
}

// A race station file of four rows, the first two with blank names.
void writeStations(const std::string& path)
{
    DBFHandle h = DBFCreate(path.c_str());
    ASSERT_NE(h, nullptr);
    DBFAddField(h, "WEDVLUG", FTString, 12, 0);
    DBFAddField(h, "BREED1", FTInteger, 4, 0);
    const char* const names[] = {"", "      ", "Kimberley  ", "Upington"};
    for (int i = 0; i < 4; ++i) {
        DBFWriteStringAttribute(h, i, 0, names[i]);
        DBFWriteIntegerAttribute(h, i, 1, 28 + i);
    }
    DBFClose(h);
}

TEST_F(Dbase, BlankTextReadsEmpty)
{
    writeStations(folder() + "/WEDAF.DBF");
    store::Table t(folder(), "WEDAF.DBF");
    t.open();
    EXPECT_EQ(column(t, "Wedvlug"), (std::vector<std::string>{"", "", "Kimberley", "Upington"}));
    t.first();
    EXPECT_TRUE(t.isNull("Wedvlug"));
    t.next();
    EXPECT_TRUE(t.isNull("Wedvlug"));
    EXPECT_EQ(t.asInteger("Breed1"), 29);
}

// A copy broken off, or a header counting records that were never written: the
// file is refused, never read with blank rows standing in for the missing ones.
TEST_F(Dbase, AFileLackingRecordsItsHeaderCountsIsRefused)
{
    struct Case { const char* what; std::function<void(std::string&)> damage; const char* says; };
    const Case cases[] = {
        // The library ends the file with one byte of its own after the records.
        {"the last record cut short", [](std::string& bytes) { bytes.resize(bytes.size() - 7); },
         "record 4 of the 4 its header counts is missing or cut short"},
        {"the last record gone", [](std::string& bytes) { bytes.resize(bytes.size() - 18); },
         "record 4 of the 4"},
        {"a header counting 9 records", [](std::string& bytes) { bytes[4] = 9; },
         "records 5 to 9 of the 9 its header counts are missing or cut short"},
    };
    const fs::path copies = privateCopies();
    ASSERT_FALSE(copies.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeStations(folder() + "/WEDAF.DBF");
        const std::string path = folder() + "/WEDAF.dbf";
        std::string bytes = testsupport::readBytes(path);
        c.damage(bytes);
        testsupport::writeBytes(path, bytes);
        const std::string said = refusalOpening(folder(), "WEDAF.DBF");
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_NE(said.find(path), std::string::npos) << said;
    }
    EXPECT_TRUE(fs::is_empty(copies));
}

// A file whose cells are written as raw bytes, as the earlier edition left them.
void writeRaw(const std::string& path, const std::vector<std::vector<std::string>>& rows)
{
    DBFHandle h = DBFCreate(path.c_str());
    ASSERT_NE(h, nullptr);
    DBFAddField(h, "LIDNO", FTString, 6, 0);
    DBFAddField(h, "NAAM", FTString, 12, 0);
    DBFAddField(h, "BREED1", FTInteger, 3, 0);
    DBFAddField(h, "BREED3", FTDouble, 6, 2);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            std::string bytes = rows[r][c];
            DBFWriteAttributeDirectly(h, static_cast<int>(r), static_cast<int>(c), bytes.data());
        }
    DBFClose(h);
}

TEST_F(Dbase, TextKeepsItsLeadingBlanksAndABlankNumberIsEmpty)
{
    writeRaw(folder() + "/NAAMLYS.DBF", {{"  5", "  Two", " 28", " 12.50"},
                                         {"12", " One", "", ""},
                                         {"", "Naam", "***", "******"},
                                         {"7", "Kok", "-3", "-0.5"}});
    store::Table t(folder(), "NAAMLYS.DBF");
    t.open();
    EXPECT_EQ(column(t, "LidNo"), (std::vector<std::string>{"  5", "12", "", "7"}));
    EXPECT_EQ(column(t, "Naam"), (std::vector<std::string>{"  Two", " One", "Naam", "Kok"}));
    EXPECT_EQ(column(t, "Breed1"), (std::vector<std::string>{"28", "", "", "-3"}));
    EXPECT_EQ(column(t, "Breed3"), (std::vector<std::string>{"12.5", "", "", "-0.5"}));
    t.first();
    t.next();
    EXPECT_TRUE(t.isNull("Breed1"));
    EXPECT_TRUE(t.isNull("Breed3"));
}

TEST_F(Dbase, ANumberFieldHoldingTextNamesItsRowAndField)
{
    struct Case { const char* what; std::vector<std::string> row; const char* says; };
    const Case cases[] = {
        {"letters in a whole number", {"5", "Botha", "2x", "1"}, "Row 2, field BREED1: \"2x\" is not a number"},
        {"a fraction in a whole number", {"5", "Botha", "1.5", "1"}, "Row 2, field BREED1: \"1.5\""},
        {"letters in a real", {"5", "Botha", "1", "abc"}, "Row 2, field BREED3: \"abc\""},
        {"two points", {"5", "Botha", "1", "1.2.3"}, "Row 2, field BREED3"},
    };
    const fs::path copies = privateCopies();
    ASSERT_FALSE(copies.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeRaw(folder() + "/WEDAF.DBF", {{"4", "Smit", "1", "1"}, c.row});
        const std::string said = refusalOpening(folder(), "WEDAF.DBF");
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        fs::remove(folder() + "/WEDAF.dbf");
    }
    EXPECT_TRUE(fs::is_empty(copies));
}

TEST_F(Dbase, AMissingOrForeignFileIsAnEngineError)
{
    store::Table missing(folder(), "WEDAF.DBF");
    EXPECT_FALSE(missing.exists());
    EXPECT_THROW(missing.open(), store::EngineError);
    std::ofstream(folder() + "/JUNK.DBF") << "not a dbase file";
    store::Table junk(folder(), "JUNK.DBF");
    EXPECT_THROW(junk.open(), store::EngineError);
    EXPECT_FALSE(junk.isOpen());
}

}
