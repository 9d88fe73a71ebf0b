// A table file its owner marked read-only (no write bit in its mode, or Windows'
// read-only attribute, which ntfs-3g shows but does not enforce), or one in a
// folder or on a disk that takes no write, is never written, by root or by a
// plain user: every write is refused by name before anything is written, the
// table still reads, and nothing is left beside it.
#include "store_test_support.h"

#include "club_users.h"
#include "file_bytes.h"
#include "file_systems.h"
#include "no_override.h"
#include "read_only_marks.h"
#include "store/index_rename.h"
#include "store/job_record.h"
#include "store/job_unit.h"
#include "store/side_files.h"
#include "store/table_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/mount.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using namespace storetest;
using testsupport::readBytes;
using testsupport::writeBytes;

// A refusal the user may be told: the program's words naming the file (or one a
// write makes beside it) and why, and the way out.
struct Refusal {
    std::string why, wayOut;
};

bool toldAs(const std::string& told, const Refusal& refusal)
{
    return told.find(refusal.why) != std::string::npos && told.find("nothing was written") != std::string::npos
        && told.find(refusal.wayOut) != std::string::npos;
}

std::string markedText(const std::string& path)
{
    return "The table " + path + " is marked read-only";
}

// Anything of SQLite's or the program's left beside the table file.
std::string leftBeside(const fs::path& folder)
{
    const std::string names = testsupport::listed(folder);
    return names.find("Members.db-") == std::string::npos ? "" : " beside it lie" + names + ";";
}

// Each way a table is written, on the members table holding twoMembers().
struct Write {
    const char* what;
    std::function<void(const std::string& folder)> run;
};

void onOpen(const std::string& folder, const std::function<void(store::Table&)>& work)
{
    store::Table table(folder, "Members");
    table.open();
    work(table);
}

const Write kWrites[] = {
    {"append", [](const std::string& f) { onOpen(f, [](store::Table& t) {
         t.append();
         t.setString("MemNo", "3");
         t.post();
     }); }},
    {"edit", [](const std::string& f) { onOpen(f, [](store::Table& t) {
         t.edit();
         t.setString("Name", "Other");
         t.post();
     }); }},
    {"delete", [](const std::string& f) { onOpen(f, [](store::Table& t) { t.deleteRow(); }); }},
    {"empty while open", [](const std::string& f) { onOpen(f, [](store::Table& t) { t.emptyTable(); }); }},
    {"empty while closed", [](const std::string& f) { store::Table(f, "Members").emptyTable(); }},
    {"a write inside a transaction", [](const std::string& f) { onOpen(f, [](store::Table& t) {
         store::Transaction tx(t);
         t.append();
         t.setString("MemNo", "3");
         t.post();
         tx.commit();
     }); }},
    {"create anew", [](const std::string& f) { store::Table(f, "Members").createTable(membersDef()); }},
    {"a statement of the store's own", [](const std::string& f) {
         store::Table table(f, "Members");
         table.open();
         store::TableFile::acquire(table.filePath())->exec("DELETE FROM data");
     }},
    {"replaced by a file written aside", [](const std::string& f) {
         store::Table aside(f, "Aside");
         aside.createTable(membersDef());
         store::replaceTableFile(aside.filePath(), f + "/Members.db");
     }},
};

class ReadOnlyTable : public StoreTest {
protected:
    void SetUp() override
    {
        createMembers();
        m_table = readBytes(path());
    }
    std::string path() const { return folder() + "/Members.db"; }

    // What is wrong when every write of kWrites to the members table in the
    // folder `f` is refused: each must be told as one of `refusals` and leave the
    // file as m_table; then the table must read as it was. "" when all is well.
    std::string everyWriteRefused(const std::string& f, const std::vector<Refusal>& refusals) const
    {
        const std::string file = f + "/Members.db";
        std::string wrong;
        for (const Write& write : kWrites) {
            std::string told = "nothing";
            try {
                write.run(f);
            } catch (const store::EngineError& e) {
                told = e.what();
            }
            const bool refused = std::any_of(refusals.begin(), refusals.end(),
                                             [&](const Refusal& refusal) { return toldAs(told, refusal); });
            std::string wrongHere = refused ? "" : " the user is told \"" + told + "\";";
            if (readBytes(file) != m_table)
                wrongHere += " the table is no longer as it was;";
            if (!wrongHere.empty())
                wrong += std::string(" ") + write.what + ":" + wrongHere;
            store::engine().closeAll();
        }
        try {
            store::Table members(f, "Members");
            members.open();
            // A unit on it only reads: it is begun and ended all the same.
            store::Transaction tx(members);
            if (column(members, "Name") != std::vector<std::string>{"Smith", "Jones"})
                wrong += " the table does not read as it was;";
            tx.commit();
        } catch (const store::EngineError& e) {
            wrong += std::string(" reading it fails: ") + e.what() + ";";
        }
        store::engine().closeAll();
        if (readBytes(file) != m_table)
            wrong += " reading wrote the table;";
        return wrong;
    }

    std::string m_table;
};

class ReadOnlyTableOn : public ReadOnlyTable, public ::testing::WithParamInterface<testsupport::FileSystem> {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_FILE_SYSTEM(GetParam());
        ReadOnlyTable::SetUp();
    }
    const testsupport::FileSystemKind& kind() const { return testsupport::fileSystemKind(GetParam()); }
};

// As root, whose override would write the file otherwise, and as a plain user (a
// child that has given up that override), who would hear SQLite's words otherwise.
// SQLite's log and shared memory are not left beside the closed table.
TEST_P(ReadOnlyTableOn, EveryWriteIsRefusedByNameBeforeAnythingIsWrittenAndTheTableStillReads)
{
    for (const bool asRoot : {true, false}) {
        SCOPED_TRACE(asRoot ? "as root" : "as a plain user");
        const auto run = kind().run([&](const fs::path& where) {
            const std::string f = where.string(), file = f + "/Members.db";
            writeBytes(file, m_table);
            if (const std::string refused = testsupport::markReadOnly(file, kind().keepsModes); !refused.empty())
                return refused;
            if (!asRoot)
                if (const std::string refused = testsupport::giveUpFileOverride(); !refused.empty())
                    return "cannot give up the override: " + refused;
            const std::string wayOut = kind().keepsModes ? "chmod u+w" : "\ncp Members.db";
            const std::string wrong = everyWriteRefused(f, {{markedText(file), wayOut}});
            return wrong + leftBeside(where);
        });
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output, "");
    }
}

INSTANTIATE_TEST_SUITE_P(On, ReadOnlyTableOn, testsupport::allFileSystems(), testsupport::fileSystemCaseName);

// An archived season's folder nobody may write, and a write-protected stick (a
// disk mounted read-only): as root and as a plain user, a table there, marked or
// not, shows its rows, takes no write, and nothing is made beside it.
TEST_F(ReadOnlyTable, InAReadOnlyFolderOrOnAReadOnlyDiskATableShowsAndTakesNoWrite)
{
    SKIP_WITHOUT_SMALL_DISKS();
    struct Place {
        const char* what;
        // Makes the season's folder on the disk take no write: "" when done.
        std::function<std::string(const fs::path& disk, const fs::path& season)> make;
        std::string why;   // what the refusal says after the table's path
        const char* wayOut;
    };
    const auto failed = [](const char* what) { return std::string(what) + ": " + std::strerror(errno); };
    const Place places[] = {
        {"a folder nobody may write",
         [&](const fs::path&, const fs::path& season) {
             return ::chmod(season.c_str(), 0555) == 0 ? "" : failed("chmod");
         },
         " is in the folder {}, which is marked read-only",
         "make the folder and everything in it writable (chmod -R u+w on the folder"},
        {"a disk mounted read-only",
         [&](const fs::path& disk, const fs::path&) {
             const unsigned long flags = MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV;
             return ::mount(nullptr, disk.c_str(), nullptr, flags, nullptr) == 0 ? "" : failed("remount");
         },
         " is on a disk that is read-only", "mount the disk for writing"},
    };
    for (const Place& place : places)
        for (const bool marked : {false, true})
            for (const bool asRoot : {true, false}) {
                SCOPED_TRACE(std::string(place.what) + (marked ? ", marked" : "") + (asRoot ? ", as root" : ""));
                const auto run = testsupport::onSmallDisk(8 << 20, [&](testsupport::SmallDisk& disk) -> std::string {
                    // A name SQLite would cut short were it not escaped in the name it is given.
                    const fs::path season = disk.folder() / "Season #2 ?%41";
                    const std::string f = season.string(), file = f + "/Members.db";
                    fs::create_directory(season);
                    writeBytes(file, m_table);
                    if (marked)
                        if (const std::string refused = testsupport::markReadOnly(file, true); !refused.empty())
                            return refused;
                    if (const std::string refused = place.make(disk.folder(), season); !refused.empty())
                        return "cannot make " + std::string(place.what) + ": " + refused;
                    if (!asRoot)
                        if (const std::string refused = testsupport::giveUpFileOverride(); !refused.empty())
                            return "cannot give up the override: " + refused;
                    std::string why = place.why;
                    if (const auto at = why.find("{}"); at != std::string::npos)
                        why.replace(at, 2, f);
                    std::vector<Refusal> refusals = {{"The table " + file + why, place.wayOut},
                                                     {"The table " + f + "/Aside.db" + why, place.wayOut}};
                    if (marked)
                        refusals.push_back({markedText(file), "chmod u+w"});
                    std::string wrong = everyWriteRefused(f, refusals);
                    wrong += testsupport::holdsOtherThan(season, " Members.db");
                    return wrong;
                });
                ASSERT_TRUE(run.ran) << run.output;
                EXPECT_EQ(run.output, "");
            }
}

// A member of the club whom the permissions leave out, of the folder or of the
// table file, though neither is marked: the table shows, and every write is
// refused by name with who can let the member in, nothing written.
TEST_F(ReadOnlyTable, WhereThePermissionsLeaveThisUserOutATableShowsAndTakesNoWrite)
{
    SKIP_WITHOUT_SMALL_DISKS();
    if (::geteuid() != 0)
        GTEST_SKIP() << "working as a member of the club needs root";
    struct Place {
        const char* what;
        mode_t folderMode;
        std::string why;   // what the refusal says after the table's path
    };
    const Place places[] = {
        {"a folder only its owner writes", 0755, " is in the folder {}, which is not writable for this user"},
        {"a table only its owner writes", 0777, " is not writable for this user (its permissions leave them out)"},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.what);
        const auto run = testsupport::onSmallDisk(8 << 20, [&](testsupport::SmallDisk& disk) -> std::string {
            const fs::path season = disk.folder() / "Season";
            fs::create_directory(season);
            if (const std::string refused = testsupport::shareWithTheClub(season); !refused.empty())
                return refused;
            const std::string f = season.string(), file = f + "/Members.db";
            writeBytes(file, m_table);
            if (::chmod(file.c_str(), 0644) != 0 || ::chmod(f.c_str(), place.folderMode) != 0)
                return std::string("chmod: ") + std::strerror(errno);
            std::string why = place.why;
            if (const auto at = why.find("{}"); at != std::string::npos)
                why.replace(at, 2, f);
            const auto member = testsupport::asMember(testsupport::kMember, [&] {
                return everyWriteRefused(f, {{"The table " + file + why, "root can do it"},
                                             {"The table " + f + "/Aside.db" + why, "root can do it"}});
            });
            return member.ran ? member.output : "the member's run failed: " + member.output;
        });
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output, "");
    }
}

// A run killed after a post leaves its log beside the table; in a folder that
// takes no write it cannot be read in, nor read through without SQLite's shared
// memory: the table is refused by name, not shown without the log's rows.
TEST_F(ReadOnlyTable, ALogHoldingRowsInAReadOnlyFolderIsToldNotPassedOver)
{
    store::engine().closeAll();
    runKilled(folder(), "Members", [](store::Table& t) { appendRows(t, {{{"MemNo", "3"}, {"Name", "Brown"}}}); });
    const std::string table = readBytes(path()), log = readBytes(path() + "-wal");
    const std::string before = testsupport::listed(folder());
    ASSERT_EQ(::chmod(folder().c_str(), 0555), 0);
    std::string told = "nothing";
    try {
        store::Table members(folder(), "Members");
        members.open();
        told = "shown with " + std::to_string(column(members, "Name").size()) + " rows";
    } catch (const store::EngineError& e) {
        told = e.what();
    }
    store::engine().closeAll();
    const std::string listed = testsupport::listed(folder());
    ::chmod(folder().c_str(), 0755);
    const Refusal logWaits{"Rows posted to the table wait in its log " + path() + "-wal",
                           "make the folder and everything in it writable"};
    EXPECT_TRUE(toldAs(told, logWaits)) << told;
    EXPECT_TRUE(toldAs(told, {"The table " + path() + " is in the folder " + folder() + ", which is marked read-only", ""}))
        << told;
    EXPECT_TRUE(readBytes(path()) == table && readBytes(path() + "-wal") == log) << "the table or its log changed";
    EXPECT_EQ(listed, before);
    // Once the folder is writable again, the next opening reads the log in.
    store::Table members(folder(), "Members");
    members.open();
    EXPECT_EQ(column(members, "Name"), (std::vector<std::string>{"Smith", "Jones", "Brown"}));
}

// ntfs-3g mounted plainly takes chmod and changes nothing; the refusal's way out
// there, followed exactly as written, lets the next write in, for root and for a
// plain user.
TEST_F(ReadOnlyTable, OnAnNtfsStickTheRefusalsWayOutMakesTheTableWritable)
{
    SKIP_WITHOUT_FILE_SYSTEM(testsupport::FileSystem::Ntfs);
    const auto& ntfs = testsupport::fileSystemKind(testsupport::FileSystem::Ntfs);
    const auto addBrown = [](const std::string& f) { onOpen(f, [](store::Table& t) {
        t.append();
        t.setString("MemNo", "3");
        t.setString("Name", "Brown");
        t.post();
    }); };
    for (const bool asRoot : {true, false}) {
        SCOPED_TRACE(asRoot ? "as root" : "as a plain user");
        const auto run = ntfs.run([&](const fs::path& where) -> std::string {
            const std::string f = where.string(), file = f + "/Members.db";
            writeBytes(file, m_table);
            if (const std::string refused = testsupport::markReadOnly(ntfs, file, asRoot); !refused.empty())
                return refused;
            std::string told = "nothing";
            try {
                addBrown(f);
            } catch (const store::EngineError& e) {
                told = e.what();
            }
            store::engine().closeAll();
            // The command stands on a line of its own, to be run in the table's folder.
            const auto start = told.find("\ncp ");
            if (start == std::string::npos)
                return "the refusal gives no command to run here: " + told;
            const std::string command = told.substr(start + 1, told.find('\n', start + 1) - start - 1);
            if (std::system(("cd '" + f + "' && " + command).c_str()) != 0)
                return "the way out failed: " + command;
            try {
                addBrown(f);
                store::Table members(f, "Members");
                members.open();
                if (column(members, "Name") != std::vector<std::string>{"Smith", "Jones", "Brown"})
                    return "the table does not hold the row written after the way out";
            } catch (const store::EngineError& e) {
                return std::string("after the way out the write is refused: ") + e.what();
            }
            store::engine().closeAll();
            return leftBeside(where);
        });
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output, "");
    }
}

// A run killed after a post leaves its log beside the table; the table marked
// read-only meanwhile is read with the log's rows but never has them written in.
TEST_F(ReadOnlyTable, ALogLeftByAKilledRunIsReadThroughNotIntoAMarkedTable)
{
    store::engine().closeAll();
    runKilled(folder(), "Members", [](store::Table& t) { appendRows(t, {{{"MemNo", "3"}, {"Name", "Brown"}}}); });
    const std::string before = readBytes(path());
    ASSERT_EQ(testsupport::markReadOnly(path(), true), "");
    {
        store::Table members(folder(), "Members");
        members.open();
        EXPECT_EQ(column(members, "Name"), (std::vector<std::string>{"Smith", "Jones", "Brown"}));
        // The main file alone lacks the log's row: a copy of it would lose it.
        try {
            store::copyTableFile(path(), folder() + "/Copy.db");
            ADD_FAILURE() << "a copy lacking the log's row was made";
        } catch (const store::EngineError& e) {
            EXPECT_NE(std::string(e.what()).find("The table " + path() + " is marked read-only"), std::string::npos)
                << e.what();
        }
    }
    store::engine().closeAll();
    EXPECT_TRUE(readBytes(path()) == before) << "the log was written into the marked table";
    // Once writable again, the next opening reads the log in.
    fs::permissions(path(), fs::perms::owner_write, fs::perm_options::add);
    store::Table members(folder(), "Members");
    members.open();
    EXPECT_EQ(column(members, "Name"), (std::vector<std::string>{"Smith", "Jones", "Brown"}));
    members.close();
    store::engine().closeAll();
    EXPECT_FALSE(fs::exists(path() + "-wal"));
}

// A log holding rows that is not known to be the marked table's own (its mark
// gone) is neither read nor set aside: the opening names it with the way out,
// and nothing beside the table changes; moved away, the table shows without it.
TEST_F(ReadOnlyTable, ALogNotKnownToBeItsOwnBesideAMarkedTableIsNamedAndLeftWhereItLies)
{
    store::engine().closeAll();
    runKilled(folder(), "Members", [](store::Table& t) { appendRows(t, {{{"MemNo", "3"}, {"Name", "Brown"}}}); });
    fs::remove(store::logMarkPath(path()));
    ASSERT_EQ(testsupport::markReadOnly(path(), true), "");
    const auto before = testsupport::folderBytes(folder());
    std::string told = "shown";
    try {
        store::Table members(folder(), "Members");
        members.open();
    } catch (const store::EngineError& e) {
        told = e.what();
    }
    store::engine().closeAll();
    EXPECT_NE(told.find("The file " + path() + "-wal beside the table is not known to be its log. It was not read "
                        "into the table, and it is left where it is"),
              std::string::npos)
        << told;
    EXPECT_NE(told.find("Move it away from the table to show the table without it."), std::string::npos) << told;
    EXPECT_TRUE(testsupport::folderBytes(folder()) == before)
        << "what lay beside the table changed; the folder holds" << testsupport::listed(folder());
    fs::rename(path() + "-wal", folder() + "/Members.log-aside");
    store::Table members(folder(), "Members");
    members.open();
    EXPECT_EQ(column(members, "Name"), (std::vector<std::string>{"Smith", "Jones"}));
}

// A copy from a marked table with nothing waiting reads it as it is; renaming its
// indexes writes it and is refused.
TEST_F(ReadOnlyTable, ACopyFromAMarkedTableIsMadeAndItsIndexesAreNotRenamed)
{
    ASSERT_EQ(testsupport::markReadOnly(path(), true), "");
    const std::string before = readBytes(path());
    store::Table reader(folder(), "Members");
    reader.open();
    store::copyTableFile(path(), folder() + "/Copy.db");
    reader.close();
    EXPECT_TRUE(readBytes(folder() + "/Copy.db") == before);
    try {
        store::renameIndexes(path(), {});
        ADD_FAILURE() << "the indexes were renamed";
    } catch (const store::EngineError& e) {
        EXPECT_NE(std::string(e.what()).find("The table " + path() + " is marked read-only"), std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(readBytes(path()) == before);
}

// A job over a marked table, which it names as the file it writes most, commits
// what it wrote elsewhere and writes nothing into the marked one, not even the
// job's own mark; a write to it inside the job is refused by name and the job
// keeps nothing; the mark, asked for directly, is refused the same way.
TEST_F(ReadOnlyTable, AJobOverAMarkedTableWritesNothingIntoIt)
{
    create("Others", membersDef());
    ASSERT_EQ(testsupport::markReadOnly(path(), true), "");
    const std::string before = readBytes(path());
    const auto refusedAsMarked = [&](const std::function<void()>& write) {
        try {
            write();
        } catch (const store::EngineError& e) {
            const std::string told = e.what();
            // A whole sentence, naming the table, and the way out.
            return told.rfind(markedText(path()) + ": nothing was written to it.", 0) == 0
                       && told.find("chmod u+w") != std::string::npos && told.back() == '.'
                ? std::string()
                : "told \"" + told + "\"";
        }
        return std::string("nothing refused");
    };
    store::Table marked(folder(), "Members"), others(folder(), "Others");
    marked.open();
    others.open();
    {
        store::JobUnit job(folder(), "A job that only reads the marked table");
        job.joinLast(marked);
        appendRows(others, {{{"MemNo", "3"}, {"Name", "Brown"}}});
        job.commit();
    }
    {
        store::JobUnit job(folder(), "A job that writes the marked table");
        job.joinLast(marked);
        appendRows(others, {{{"MemNo", "4"}, {"Name", "Green"}}});
        EXPECT_EQ(refusedAsMarked([&] { appendRows(marked, {{{"MemNo", "5"}, {"Name", "White"}}}); }), "");
    }
    EXPECT_EQ(column(others, "Name"), std::vector<std::string>{"Brown"});
    EXPECT_EQ(column(marked, "Name"), (std::vector<std::string>{"Smith", "Jones"}));
    {
        const auto file = store::TableFile::acquire(path());
        store::JobRecord record(folder(), "A job's mark", path(), {});
        file->beginUnit(nullptr);
        EXPECT_EQ(refusedAsMarked([&] { record.markCommit(*file); }), "");
        file->rollbackUnit();
        record.remove();
    }
    marked.close();
    others.close();
    store::engine().closeAll();
    EXPECT_TRUE(readBytes(path()) == before) << "the marked table was written";
}

}
