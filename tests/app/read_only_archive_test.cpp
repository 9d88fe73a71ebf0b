// Last season's archive opened through the program as a user opens it: the
// organisation's folder this user may not write, on a disk mounted read-only, or
// with every table marked read-only. The program starts, the organisation opens
// with one message saying it can only be shown and why, the Member Register shows
// its rows, a change is refused by name, a race's result prints and is saved as
// PDF elsewhere, and the folder is after as it was before, byte for byte and name
// for name. Each case runs in a child of its own (a mount of its own, and a plain
// user who has given up root's override), the organisation built beforehand by
// the program itself.
#include "first_result_fixture.h"

#include "file_bytes.h"
#include "no_override.h"
#include "previewed.h"
#include "small_disk.h"
#include "temp_folder.h"
#include "typed_keys.h"

#include "racecalc/TRaceCalc1Window.h"
#include "registers/TMemberWindow.h"
#include "report/save_report.h"
#include "results/TRaceNomSelectWindow.h"
#include "results/TRaceResultWindow.h"
#include "store/engine.h"
#include "store/read_only_place.h"
#include "store/table.h"
#include "ui/data_grid.h"
#include "ui/shared_values.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace {

namespace fs = std::filesystem;
using testsupport::click;
using testsupport::type;

const QString club = QStringLiteral("Club Colombophile de Québec");

std::string failed(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

// The folder as a read-only mount of its own (the mount's flags that a user
// namespace locks kept), seen in this child's mount namespace alone.
std::string mountReadOnly(const fs::path& folder)
{
    struct statvfs disk {};
    if (::statvfs(folder.c_str(), &disk) != 0)
        return failed("statvfs");
    struct Flag {
        unsigned long shown, mounted;
    };
    const Flag locked[] = {{ST_NOSUID, MS_NOSUID}, {ST_NODEV, MS_NODEV}, {ST_NOEXEC, MS_NOEXEC},
                           {ST_NOATIME, MS_NOATIME}, {ST_NODIRATIME, MS_NODIRATIME}, {ST_RELATIME, MS_RELATIME}};
    unsigned long kept = 0;
    for (const Flag& flag : locked)
        if (disk.f_flag & flag.shown)
            kept |= flag.mounted;
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0)
        return failed("bind mount");
    if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY | kept, nullptr) != 0)
        return failed("remount read-only");
    return {};
}

std::string markEveryTable(const fs::path& folder)
{
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".db" && !entry.is_symlink() && ::chmod(entry.path().c_str(), 0444) != 0)
            return failed("chmod");
    return {};
}

// The whole base folder, the organisation's with it, as an archived season's
// copy with every write bit taken off (chmod -R a-w).
std::string markWholeBase(const fs::path& folder)
{
    const fs::path base = folder.parent_path().parent_path();
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove | fs::perm_options::nofollow, ec);
    if (!ec)
        fs::permissions(base, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove, ec);
    return ec ? "chmod -R a-w: " + ec.message() : std::string();
}

struct Place {
    const char* what;
    platform::ChangeRefusal why;
    // Makes the organisation's folder take no write: "" when done.
    std::string (*make)(const fs::path& folder);
    // What the opening's message says of why, and of the way to write it.
    const char* reason;
    const char* wayOut;
    // The base folder is read-only too: the start says so once before the opening.
    bool wholeBase = false;
};

const Place places[] = {
    {"a folder this user may not write", platform::ChangeRefusal::FolderMarked,
     [](const fs::path& folder) { return ::chmod(folder.c_str(), 0555) == 0 ? std::string() : failed("chmod"); },
     "its folder is marked read-only", "chmod -R u+w on the folder"},
    {"a disk mounted read-only", platform::ChangeRefusal::DiskReadOnly, mountReadOnly,
     "it is on a disk that is read-only", "mount the disk for writing"},
    {"every table marked read-only", platform::ChangeRefusal::FileMarkedByMode, markEveryTable,
     "its tables are marked read-only", "chmod u+w *.[dD][bB] in its folder"},
    {"the whole base folder read-only", platform::ChangeRefusal::FolderMarked, markWholeBase,
     "its folder is marked read-only", "chmod -R u+w on the folder", true},
};

// The modes of the folder and of everything under it, to be put back after a case.
std::map<fs::path, fs::perms> modesUnder(const fs::path& folder)
{
    std::map<fs::path, fs::perms> modes{{folder, fs::status(folder).permissions()}};
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_symlink())
            modes[entry.path()] = entry.status().permissions();
    return modes;
}

void putBack(const std::map<fs::path, fs::perms>& modes)
{
    for (const auto& [path, mode] : modes)
        fs::permissions(path, mode);
}

class ReadOnlyArchive : public FirstResultTest {
protected:
    void SetUp() override
    {
        FirstResultTest::SetUp();
        firstResult();
        m_folder = ui::shared().organisationFolder;
        stop();
    }

    // The program started afresh and the club picked in its list; what the
    // opening told, each message.
    std::vector<std::string> openArchive()
    {
        messages.clear();
        testsupport::previewed().clear();
        startProgram(windowOrder());
        pick("ClubCombo", club);
        return messages.texts();
    }

    // What is wrong with the opening's one message for `place`: "" when it is one
    // message that says the organisation can only be shown, why, and how to write it.
    static std::string toldOnce(std::vector<std::string> told, const Place& place)
    {
        if (place.wholeBase) {
            if (told.empty() || told[0].find("The base folder ") != 0
                || told[0].find("can only be shown") == std::string::npos)
                return " the start did not say first that the base folder can only be shown;";
            told.erase(told.begin());
        }
        if (told.size() != 1) {
            std::string all;
            for (const auto& text : told)
                all += " \"" + text + "\"";
            return " the opening told " + std::to_string(told.size()) + " messages:" + all + ";";
        }
        for (const char* words : {"can only be shown", place.reason, place.wayOut})
            if (told[0].find(words) == std::string::npos)
                return " the opening's message does not say \"" + std::string(words) + "\": " + told[0] + ";";
        return {};
    }

    // The Member Register shows the two members, and a third typed in is refused
    // with the message naming the members' table and why.
    std::string memberRegisterShowsAndRefuses(const Place& place)
    {
        messages.clear();
        click(option(), "MemberButton");
        auto& members = persistent<TMemberWindow>();
        auto* grid = testsupport::control<ui::DataGrid>(members, "MemberDBGrid");
        std::string wrong;
        QStringList shown;
        for (int row = 0; row < grid->rowsShown(); ++row)
            shown << grid->cellText(row, 0);
        if (shown != QStringList{"101", "102"})
            wrong += " the register shows \"" + shown.join(' ').toStdString() + "\";";
        type(members, "MemNoEdit", "103");
        type(members, "LastNameEdit", "Roy");
        click(members, "BitBtn2");
        const std::string table = store::Table(m_folder.string(), "MembersList1").filePath();
        if (messages.texts() != std::vector<std::string>{store::readOnlyTableText(table, place.why)})
            wrong += " adding a member is told \"" + (messages.texts().empty() ? "nothing" : messages.texts()[0])
                + "\";";
        click(members, "CloseBitBtn");
        return wrong;
    }

    // "Calculate Races" with the race picked: its clock detail and its two birds
    // shown with nothing said, and each change refused with the one message
    // naming the table it would have written.
    std::string raceShowsAndRefusesABird(const Place& place)
    {
        messages.clear();
        auto& calc = persistent<TRaceCalc1Window>();
        // Unpainted: a large fill in this forked child would wait forever for the
        // painting threads the test's process had running. Clicks and keys still land.
        calc.setUpdatesEnabled(false);
        click(option(), "CalcRaceButton");
        calc.activateWindow();
        if (!QTest::qWaitForWindowActive(&calc))
            return " \"Calculate Races\" is not on screen;";
        testsupport::clickGridRow(calc, "DBGrid1", QLatin1String(firstresult::raceName), 1);
        std::string wrong;
        if (!messages.none())
            wrong += " picking the race is told \"" + messages.texts()[0] + "\";";
        const QString release = calc.RHEdit->text() + ':' + calc.RMEdit->text();
        if (release != QLatin1String("8:00") || calc.ReleaseDatePicker->date() != QDate(2026, 6, 6))
            wrong += " the clock detail shows a release at " + release.toStdString() + " on "
                + calc.ReleaseDatePicker->date().toString(Qt::ISODate).toStdString() + ";";
        QStringList shown;
        for (int row = 0; row < calc.DBGrid3->rowsShown(); ++row)
            shown << calc.DBGrid3->cellText(row, 1) + ' ' + calc.DBGrid3->cellText(row, 5);
        if (shown != QStringList{"Tremblay 2400102", "Gagnon 2400215"})
            wrong += " the race shows \"" + shown.join(", ").toStdString() + "\";";

        // Each change, and the table whose refusal names it. The member entered
        // first (typed, or clicked in the result) is shown with its birds.
        struct Change {
            const char* what;
            const char* table;
            std::function<void()> make;
        };
        const Change changes[] = {
            {"a bird typed", firstresult::raceName,
             [&] {
                 enterMember(calc, "101");
                 testsupport::typeWithTabs("2400103\tZA\t2024BB\tC120000");
             }},
            {"a clock detail added", "RaceMap1",
             [&] {
                 testsupport::clickGridRow(calc, "DBGrid7", QStringLiteral("Add New Clock Detail"));
                 type(calc, "RHEdit", "9");
                 click(calc, "AddClockBitBtn");
             }},
            {"the race calculated again", firstresult::raceName,
             [&] { testsupport::clickGridRow(calc, "DBGrid7", QStringLiteral("Re-Calculate Race")); }},
            {"a bird deleted", firstresult::raceName,
             [&] {
                 testsupport::clickGridRow(calc, "DBGrid3", QStringLiteral("Gagnon"), 1);
                 click(calc, "Bird1DeleteBitBtn");
             }},
        };
        for (const Change& change : changes) {
            messages.clear();
            change.make();
            const std::string file = store::Table(m_folder.string(), change.table).filePath();
            if (messages.texts() != std::vector<std::string>{store::readOnlyTableText(file, place.why)}) {
                wrong += " " + std::string(change.what) + " is told";
                for (const std::string& told : messages.texts())
                    wrong += " \"" + told + "\"";
                wrong += ";";
            }
        }
        messages.clear();
        click(calc, "BitBtn7");
        return wrong;
    }

    // The race's result printed from Race Results with `typed` places, saved as
    // PDF into `out` and read back: "" when the print options showed `stored` as
    // they opened and the saved result lists `typed` places on its board.
    std::string resultPrintsAndSaves(const fs::path& out, const char* stored, const char* typed)
    {
        messages.clear();
        click(option(), "RaceResultButton");
        testsupport::clickGridRow(persistent<TRaceResultWindow>(), "DBGrid1", QLatin1String(firstresult::raceName), 1);
        auto& options = persistent<TRaceNomSelectWindow>();
        std::string wrong;
        if (options.PlaceEdit->text() != QLatin1String(stored))
            wrong += " \"Number of Places\" shows \"" + options.PlaceEdit->text().toStdString() + "\";";
        type(options, "PlaceEdit", typed);
        click(options, "BitBtn1");
        if (testsupport::previewed().reports().empty()) {
            const std::string told = messages.texts().empty() ? "nothing" : messages.texts()[0];
            return wrong + " no result was previewed (told \"" + told + "\");";
        }
        const fs::path pdf = out / "result.pdf";
        report::saveReport(testsupport::previewed().last(), report::SaveFormat::Pdf, QString::fromStdString(pdf));
        if (testsupport::readBytes(pdf).rfind("%PDF", 0) != 0)
            return wrong + " no PDF was saved;";
        const std::vector<std::string> board = boardRows(pdfText(pdf));
        if (board.size() != std::stoul(typed) || board.empty() || board[0].find("1 Tremblay") == std::string::npos) {
            wrong += " the saved result's board holds " + std::to_string(board.size()) + " rows:";
            for (const std::string& row : board)
                wrong += " \"" + row + "\"";
            wrong += ";";
        }
        return wrong;
    }

    // The rows of a result's board as pdftotext lays them out: the lines under
    // the column heading up to the lofts that did not make it, blank ones left out.
    static std::vector<std::string> boardRows(const std::string& text)
    {
        std::vector<std::string> rows;
        std::istringstream lines(text);
        bool onBoard = false;
        for (std::string line; std::getline(lines, line);) {
            if (line.find("LOFTS THAT DID NOT MAKE THE BOARD") != std::string::npos)
                break;
            if (onBoard && line.find_first_not_of(' ') != std::string::npos)
                rows.push_back(line);
            onBoard = onBoard || line.rfind("Pos Member/Flyer Name", 0) == 0;
        }
        return rows;
    }

    // What pdftotext reads from the file; "" when it cannot.
    static std::string pdfText(const fs::path& pdf)
    {
        const std::string command = "pdftotext -layout '" + pdf.string() + "' -";
        FILE* tool = ::popen(command.c_str(), "r");
        if (!tool)
            return {};
        std::string text;
        std::array<char, 4096> chunk{};
        for (std::size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), tool)) > 0;)
            text.append(chunk.data(), got);
        ::pclose(tool);
        return text;
    }

    // For each place and as root and as a plain user, in a child of its own: the
    // place made, the program started and the organisation opened with its one
    // message, then `shown` run on it; after the program ends, the folder must be
    // as before. Fails the test with what was wrong.
    void inEveryPlace(const std::function<std::string(const Place&)>& shown)
    {
        for (const Place& place : places)
            for (const bool asRoot : {true, false}) {
                SCOPED_TRACE(std::string(place.what) + (asRoot ? ", as root" : ", as a plain user"));
                const auto modes = modesUnder(m_folder.parent_path().parent_path());
                const auto run = testsupport::onSmallDisk(1 << 20, [&](testsupport::SmallDisk&) -> std::string {
                    if (const std::string refused = place.make(m_folder); !refused.empty())
                        return "cannot make " + std::string(place.what) + ": " + refused;
                    if (!asRoot)
                        if (const std::string refused = testsupport::giveUpFileOverride(); !refused.empty())
                            return "cannot give up the override: " + refused;
                    const auto before = testsupport::folderBytes(m_folder);
                    std::string wrong = toldOnce(openArchive(), place);
                    // The tables every opening empties lie in the run's own folder, this user's alone.
                    const fs::path scratch = store::Table("Pavset1", "OldClubs").folder();
                    if (scratch == m_folder || !fs::exists(scratch / "OldClubs.db")
                        || (fs::status(scratch).permissions() & fs::perms::all) != fs::perms::owner_all)
                        wrong += " the scratch tables are not in a private folder of the run: " + scratch.string() + ";";
                    wrong += shown(place);
                    stop();
                    if (fs::exists(scratch))
                        wrong += " the run's folder stays after the program ended;";
                    if (testsupport::folderBytes(m_folder) != before)
                        wrong += " the organisation's folder is not as it was;";
                    if (::testing::Test::HasFailure())
                        wrong += " a step failed (see above);";
                    return wrong;
                });
                putBack(modes);
                ASSERT_TRUE(run.ran) << run.output;
                EXPECT_EQ(run.output, "");
            }
    }

    fs::path m_folder;
    testsupport::TempFolder m_out;
};

// The organisation opens with its one message, the tables every opening empties
// lie in the run's own folder (this user's alone, gone when the program ends),
// and the Member Register shows its rows and refuses a new member by name.
TEST_F(ReadOnlyArchive, ItOpensShowsItsMembersAndRefusesAChangeByNameLeavingThePlaceAsItWas)
{
    SKIP_WITHOUT_SMALL_DISKS();
    inEveryPlace([this](const Place& place) { return memberRegisterShowsAndRefuses(place); });
}

// "Calculate Races" shows the race as it was last calculated, and a change to it
// (a bird typed, a clock detail added, a recalculation, a deletion) is refused by name.
TEST_F(ReadOnlyArchive, ARaceShowsItsBirdsInCalculateRacesAndAChangeIsRefusedByName)
{
    SKIP_WITHOUT_SMALL_DISKS();
    inEveryPlace([this](const Place& place) { return raceShowsAndRefusesABird(place); });
}

// Race Results prints the race's result with the number of places typed, none
// of it stored, and saves it as PDF to a folder this user may write: a race
// printed with another number, which the print options show as they open, and a
// race calculated but never printed before the archiving.
TEST_F(ReadOnlyArchive, ARaceResultPrintsWithThePlacesTypedAndIsSavedElsewhere)
{
    SKIP_WITHOUT_SMALL_DISKS();
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "no pdftotext";
    inEveryPlace([this](const Place&) { return resultPrintsAndSaves(m_out.path(), "5", "1"); });
}

TEST_F(ReadOnlyArchive, ARaceNeverPrintedPrintsWithThePlacesTyped)
{
    SKIP_WITHOUT_SMALL_DISKS();
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "no pdftotext";
    // Another season's club whose race was calculated and never printed, in a
    // base folder of its own.
    startProgram(windowOrder());
    readyToCalculate();
    calculateRace();
    exitOption();
    m_folder = ui::shared().organisationFolder;
    stop();
    inEveryPlace([this](const Place&) { return resultPrintsAndSaves(m_out.path(), "", "1"); });
}

// A table the catalogue would make, missing in a folder this user may not write:
// nothing is made, and what needs it names it: the Member Register its members'
// table, the opening itself the register of tables it cannot do without.
TEST_F(ReadOnlyArchive, ATableMissingInAReadOnlyFolderIsNamedAndNotMade)
{
    struct Case {
        const char* table;
        bool opens;   // the opening goes through, with its one message
    };
    const Case cases[] = {{"MembersList1", true}, {"FilesData", false}};
    const Place& folderPlace = places[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const fs::path table = store::Table(m_folder.string(), c.table).filePath();
        const std::string bytes = testsupport::readBytes(table);
        fs::remove(table);
        const auto modes = modesUnder(m_folder);
        const auto run = testsupport::runInChild([&]() -> std::string {
            if (const std::string refused = folderPlace.make(m_folder); !refused.empty())
                return "cannot make the folder read-only: " + refused;
            const auto before = testsupport::folderBytes(m_folder);
            const std::vector<std::string> told = openArchive();
            const std::string missing = store::missingTableText(table, platform::ChangeRefusal::FolderMarked);
            std::string wrong;
            if (c.opens) {
                wrong += toldOnce(told, folderPlace);
                messages.clear();
                click(option(), "MemberButton");
                if (messages.texts().empty() || messages.texts()[0] != missing)
                    wrong += " the Member Register does not name its missing table;";
            } else if (told != std::vector<std::string>{missing}) {
                wrong += " the opening does not name the missing table: \"" + (told.empty() ? "" : told[0]) + "\";";
            }
            stop();
            if (testsupport::folderBytes(m_folder) != before)
                wrong += " the organisation's folder is not as it was;";
            return wrong;
        });
        putBack(modes);
        testsupport::writeBytes(table, bytes);
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output, "");
    }
}

// A table that is a link to a stick not plugged in is named at the opening, as
// in an organisation that may be written, in every place only shown: the
// opening stops with the one message naming the table and where the link leads,
// and the folder is left as it was.
TEST_F(ReadOnlyArchive, ATableLinkedToNothingIsNamedAtTheOpening)
{
    SKIP_WITHOUT_SMALL_DISKS();
    const fs::path table = store::Table(m_folder.string(), "MembersList1").filePath();
    const fs::path aside = m_folder.parent_path() / "MembersList1.kept";
    const fs::path stick = m_out.path() / "stick" / "MembersList1.db";
    const std::string said = "The table " + table.string() + " is a link to " + stick.string()
        + ", which is not there. Plug in or mount what holds it, or remove the link.";
    fs::rename(table, aside);
    fs::create_symlink(stick, table);
    for (const Place& place : places) {
        SCOPED_TRACE(place.what);
        const auto modes = modesUnder(m_folder.parent_path().parent_path());
        const auto run = testsupport::onSmallDisk(1 << 20, [&](testsupport::SmallDisk&) -> std::string {
            if (const std::string refused = place.make(m_folder); !refused.empty())
                return "cannot make " + std::string(place.what) + ": " + refused;
            const auto before = testsupport::folderBytes(m_folder);
            std::vector<std::string> told = openArchive();
            if (place.wholeBase && !told.empty() && told[0].find("The base folder ") == 0)
                told.erase(told.begin());
            std::string wrong;
            if (told != std::vector<std::string>{said}) {
                wrong += " the opening told:";
                for (const std::string& text : told)
                    wrong += " \"" + text + "\"";
                wrong += ";";
            }
            stop();
            if (testsupport::folderBytes(m_folder) != before || fs::read_symlink(table) != stick)
                wrong += " the organisation's folder is not as it was;";
            return wrong;
        });
        putBack(modes);
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output, "");
    }
    fs::remove(table);
    fs::rename(aside, table);
}

}
