// Last season's archive opened through the program as a user opens it: the
// organisation's folder this user may not write, on a disk mounted read-only,
// with every table marked read-only, or on an NTFS stick with every file marked
// by Windows. The program starts, the organisation opens with one message saying
// it can only be shown and why, the windows that show work there (the Member
// Register, "Calculate Races", "Select Member from List", "Race Results"), a
// change is refused in the words of the table it would change, a race's result
// prints and is saved as PDF elsewhere, and the folder is after as it was
// before, byte for byte and name for name. Each case runs in a child of its own (a mount of its own, and a plain
// user who has given up root's override), the organisation built beforehand by
// the program itself.
#include "first_result_fixture.h"

#include "file_bytes.h"
#include "killed_run.h"
#include "no_override.h"
#include "ntfs_image.h"
#include "previewed.h"
#include "read_only_marks.h"
#include "small_disk.h"
#include "temp_folder.h"
#include "typed_keys.h"

#include "exchange/TPCTransferWindow.h"
#include "exchange/table_export.h"
#include "racecalc/TRaceCalc1Window.h"
#include "registers/TMemberWindow.h"
#include "registers/TRaceAddWindow.h"
#include "report/save_report.h"
#include "results/TRaceNomSelectWindow.h"
#include "results/TRaceResultWindow.h"
#include "store/engine.h"
#include "store/table.h"
#include "ui/data_grid.h"
#include "ui/file_lists.h"
#include "ui/shared_values.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testsupport::click;
using testsupport::type;

const QString club = QStringLiteral("Club Colombophile de Québec");
// A race on the programme that "Calculate Races" never opened: it has no race file.
constexpr const char* neverOpened = "Sherbrooke Open";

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

// Every file of the folder marked read-only as Windows marks it, on a stick
// Windows wrote (NTFS through ntfs-3g, where the folder itself takes new files).
std::string markEveryFileByAttribute(const fs::path& folder)
{
    for (const auto& entry : fs::directory_iterator(folder))
        if (!entry.is_symlink() && entry.is_regular_file())
            if (const std::string refused = testsupport::markReadOnly(entry.path(), false); !refused.empty())
                return refused;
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
    // What a change refused to a table is told, word for word: "{table}" stands
    // for the table's file, "{folder}" for its folder.
    const char* refused;
    // The base folder is read-only too: the start says so once before the opening.
    bool wholeBase = false;
    // The base folder is a copy on an NTFS stick, seen at its own path.
    bool onStick = false;
};

// A change refused, as each place words it.
const char* const folderRefused =
    "The table {table} is in the folder {folder}, which is marked read-only: nothing was written to it. To "
    "write it, make the folder and everything in it writable (chmod -R u+w on the folder, as its owner), or copy the "
    "organisation to a folder this user may write. A table open at the time takes writes once it is opened again.";
const char* const diskRefused =
    "The table {table} is on a disk that is read-only (mounted read-only or write-protected): nothing was written to "
    "it. To write it, mount the disk for writing or take off its write protection, or copy the organisation to a "
    "writable disk. A table open at the time takes writes once it is opened again.";
const char* const attributeRefused =
    "The table {table} is marked read-only: nothing was written to it. To write it, clear its Read-only attribute in "
    "the file's Properties under Windows; here, where chmod does not change it, put a copy of the file in its place "
    "with this command in its folder:\ncp {file} {copy} && mv {copy} {file}\nA table open at the time takes writes "
    "once it is opened again.";
const char* const tableRefused =
    "The table {table} is marked read-only: nothing was written to it. To write it, make the file writable (chmod u+w "
    "on it, as its owner). A table open at the time takes writes once it is opened again.";

const Place places[] = {
    {"a folder this user may not write", platform::ChangeRefusal::FolderMarked,
     [](const fs::path& folder) { return ::chmod(folder.c_str(), 0555) == 0 ? std::string() : failed("chmod"); },
     "its folder is marked read-only", "chmod -R u+w on the folder", folderRefused},
    {"a disk mounted read-only", platform::ChangeRefusal::DiskReadOnly, mountReadOnly,
     "it is on a disk that is read-only", "mount the disk for writing", diskRefused},
    {"every table marked read-only", platform::ChangeRefusal::FileMarkedByMode, markEveryTable,
     "its tables are marked read-only", "chmod u+w *.[dD][bB] in its folder", tableRefused},
    {"the whole base folder read-only", platform::ChangeRefusal::FolderMarked, markWholeBase,
     "its folder is marked read-only", "chmod -R u+w on the folder", folderRefused, true},
    {"an NTFS stick with every file marked read-only by Windows", platform::ChangeRefusal::FileMarkedByAttribute,
     markEveryFileByAttribute, "its tables are marked read-only",
     "clear the Read-only attribute of its tables in their Properties under Windows", attributeRefused, false, true},
};

// The refusal of a change to the table `name` in `folder`, as `place` words it.
std::string refusedText(const Place& place, const fs::path& folder, const std::string& name)
{
    const fs::path table = folder / (name + ".db");
    // A name the shell would split is quoted.
    const auto word = [](const std::string& file) {
        return file.find(' ') == std::string::npos ? file : "'" + file + "'";
    };
    std::string text = place.refused;
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{table}", table.string()},
                                      {"{folder}", folder.string()},
                                      {"{file}", word(name + ".db")},
                                      {"{copy}", word(name + ".db.copy")}})
        for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
            text.replace(at, mark.size(), value);
    return text;
}

// What is wrong when `told` is not the one refusal of a change to `table`: "".
std::string refusedOnce(const std::vector<std::string>& told, const Place& place, const fs::path& folder,
                        const std::string& table, const char* change)
{
    if (told == std::vector<std::string>{refusedText(place, folder, table)})
        return {};
    std::string wrong = " " + std::string(change) + " is told";
    for (const std::string& text : told)
        wrong += " \"" + text + "\"";
    return wrong + ";";
}

// The modes of the folder and of everything under it, to be put back after a case.
std::map<fs::path, fs::perms> modesUnder(const fs::path& folder)
{
    std::map<fs::path, fs::perms> modes{{folder, fs::status(folder).permissions()}};
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_symlink())
            modes[entry.path()] = entry.status().permissions();
    return modes;
}

// What a case removed against its promise is told by the case, not here.
void putBack(const std::map<fs::path, fs::perms>& modes)
{
    std::error_code gone;
    for (const auto& [path, mode] : modes)
        fs::permissions(path, mode, gone);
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

    // What a run killed while it showed every table leaves beside each: its log,
    // empty, and SQLite's shared memory. Fails the test when none is left.
    void leaveAKilledRunsSideFiles()
    {
        std::vector<std::string> tables;
        for (const auto& entry : fs::directory_iterator(m_folder))
            if (entry.path().extension() == ".db" && !entry.is_symlink())
                tables.push_back(entry.path().stem().string());
        testsupport::runUntilKilled([&] {
            std::vector<std::unique_ptr<store::Table>> shown;
            for (const std::string& name : tables) {
                shown.push_back(std::make_unique<store::Table>(m_folder.string(), name));
                shown.back()->open();
                shown.back()->first();
            }
            ::kill(::getpid(), SIGKILL);
        });
        for (const std::string& name : tables)
            for (const char* side : {"-wal", "-shm"})
                ASSERT_TRUE(fs::exists(m_folder / (name + ".db" + side))) << name << side;
    }

    // "Export FROM Pavorin" copies the members' table into a new folder under
    // `out`, with its one message.
    std::string membersExported(const fs::path& out)
    {
        const fs::path to = out / ("export-" + std::to_string(++m_exports));
        fs::create_directory(to);
        messages.clear();
        click(option(), "PCButton");
        auto& exporting = persistent<TPCTransferWindow>();
        exporting.MemberCheckBox->setChecked(true);
        exporting.DirectoryListBox1->setFolder(QString::fromStdString(to.string()));
        click(exporting, "ExportButton");
        std::string wrong;
        if (messages.texts() != std::vector<std::string>{exchange::exportDoneText})
            wrong += " the export is told \"" + (messages.texts().empty() ? "" : messages.texts()[0]) + "\";";
        if (!fs::exists(to / "MembersList1.db"))
            wrong += " the members' table was not exported;";
        click(exporting, "CloseButton");
        return wrong;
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
        wrong += refusedOnce(messages.texts(), place, m_folder, "MembersList1", "adding a member");
        click(members, "CloseBitBtn");
        return wrong;
    }

    // "Calculate Races" with the race picked: its clock detail and its two birds
    // shown with nothing said, and each change refused with the one message
    // naming the table it would have written.
    std::string raceShowsAndRefusesABird(const Place& place)
    {
        messages.clear();
        TRaceCalc1Window* onScreen = showCalculateRaces();
        if (!onScreen)
            return " \"Calculate Races\" is not on screen;";
        TRaceCalc1Window& calc = *onScreen;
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
            wrong += refusedOnce(messages.texts(), place, m_folder, change.table, change.what);
        }
        messages.clear();
        click(calc, "BitBtn7");
        return wrong;
    }

    // "Calculate Races" on screen; nullptr when it is not.
    TRaceCalc1Window* showCalculateRaces()
    {
        auto& calc = persistent<TRaceCalc1Window>();
        // Unpainted: a large fill in this forked child would wait forever for the
        // painting threads the test's process had running. Clicks and keys still land.
        calc.setUpdatesEnabled(false);
        click(option(), "CalcRaceButton");
        calc.activateWindow();
        return QTest::qWaitForWindowActive(&calc) ? &calc : nullptr;
    }

    // The race never opened, picked in "Calculate Races": shown empty with the one
    // word that it was never opened, the window staying open.
    std::string aRaceNeverOpenedShowsEmpty()
    {
        messages.clear();
        TRaceCalc1Window* calc = showCalculateRaces();
        if (!calc)
            return " \"Calculate Races\" is not on screen;";
        testsupport::clickGridRow(*calc, "DBGrid1", QLatin1String(neverOpened), 1);
        std::string wrong;
        const std::vector<std::string> said{"The race Sherbrooke Open was never opened: it has no race file, so it "
                                            "shows empty. None is made, as this organisation can only be shown."};
        if (messages.texts() != said) {
            wrong += " picking the race never opened is told";
            for (const std::string& told : messages.texts())
                wrong += " \"" + told + "\"";
            wrong += ";";
        }
        if (!calc->isVisible())
            wrong += " \"Calculate Races\" closed;";
        if (calc->DBGrid3->rowsShown() != 0)
            wrong += " the race never opened shows " + std::to_string(calc->DBGrid3->rowsShown()) + " rows;";
        messages.clear();
        click(*calc, "BitBtn7");
        return wrong;
    }

    // "Select Member from List" reached from "Calculate Races" lists the members
    // and enters the one picked; "Change Clock Variation" is refused in the name of
    // the race file it would change.
    std::string membersListedAndAVariationRefused(const Place& place)
    {
        messages.clear();
        TRaceCalc1Window* calc = showCalculateRaces();
        if (!calc)
            return " \"Calculate Races\" is not on screen;";
        testsupport::clickGridRow(*calc, "DBGrid1", QLatin1String(firstresult::raceName), 1);
        std::string wrong;
        QStringList listed;
        modals.then([&listed](QDialog& list) {
            auto* grid = testsupport::control<ui::DataGrid>(list, "MemberListGrid");
            for (int row = 0; row < grid->rowsShown(); ++row)
                listed << grid->cellText(row, 0);
            testsupport::clickGridRow(list, "MemberListGrid", QStringLiteral("102"));
        });
        testsupport::clickGridRow(*calc, "DBGrid7", QStringLiteral("Get Member/Flyer"));
        if (listed != QStringList{"101", "102"})
            wrong += " \"Select Member from List\" lists \"" + listed.join(' ').toStdString() + "\";";
        if (calc->MemNoEdit->text() != QLatin1String("102"))
            wrong += " the member picked is not entered: \"" + calc->MemNoEdit->text().toStdString() + "\";";
        if (!messages.none())
            wrong += " picking a member is told \"" + messages.texts()[0] + "\";";

        messages.clear();
        modals.then([](QDialog& list) { testsupport::clickGridRow(list, "MemberListGrid", QStringLiteral("101")); });
        testsupport::clickGridRow(*calc, "DBGrid7", QStringLiteral("Change Clock Variation"));
        type(*calc, "VarEdit", "5");
        click(*calc, "BitBtn1");
        wrong += refusedOnce(messages.texts(), place, m_folder, firstresult::raceName, "a clock variation changed");
        messages.clear();
        click(*calc, "BitBtn7");
        return wrong;
    }

    // "Race Results" lists the race as stored, at "N", and prints it.
    std::string aRaceLeftOpenListsAndPrints(const fs::path& out)
    {
        messages.clear();
        click(option(), "RaceResultButton");
        const ui::DataGrid* grid = persistent<TRaceResultWindow>().DBGrid1;
        QStringList listed;
        for (int row = 0; row < grid->rowsShown(); ++row)
            listed << grid->cellText(row, 0) + ' ' + grid->cellText(row, 1);
        std::string wrong;
        if (listed != QStringList{QStringLiteral("N Trois-Rivieres Open")})
            wrong += " \"Race Results\" lists \"" + listed.join(", ").toStdString() + "\";";
        if (!messages.none())
            wrong += " \"Race Results\" is told \"" + messages.texts()[0] + "\";";
        return wrong + resultPrintsAndSaves(out, "5", "1");
    }

    // "New Season - Clear Data" clicked: "" when it is refused up front, with one
    // message naming the organisation, why and the way out, no window or question
    // coming up, and nothing told as cleared.
    std::string clearingRefusedUpFront(const Place& place)
    {
        messages.clear();
        const int dialogs = modals.dialogsShown();
        click(option(), "Label3");
        std::string wrong;
        if (modals.dialogsShown() != dialogs)
            wrong += " the clearing's window came up;";
        const std::vector<std::string> told = messages.texts();
        const std::string named = "The organisation in " + m_folder.string() + " can only be shown";
        const bool refused = told.size() == 1 && told[0].rfind(named, 0) == 0
            && told[0].find(place.reason) != std::string::npos && told[0].find(place.wayOut) != std::string::npos
            && told[0].find("nothing was deleted") != std::string::npos;
        if (!refused || told[0].find("Cleared for the Season") != std::string::npos) {
            wrong += " the clearing is told";
            for (const std::string& text : told)
                wrong += " \"" + text + "\"";
            wrong += ";";
        }
        if (!option().isVisible())
            wrong += " the organisation was left;";
        return wrong;
    }

    // Adds the race never opened to the programme through "Race Program", while
    // the organisation may be written.
    void addRaceNeverOpened()
    {
        startProgram(windowOrder());
        pick("ClubCombo", club);
        click(option(), "RaceProgramButton");
        auto& programme = persistent<TRaceAddWindow>();
        testsupport::clickGridRow(programme, "DBGrid1", QStringLiteral("Trois-Rivières"));
        type(programme, "RaceNameEdit", neverOpened);
        click(programme, "NormalRadio");
        click(programme, "CloseBtn");
        EXPECT_TRUE(messages.none()) << messages.texts().front();
        exitOption();
        stop();
        ASSERT_FALSE(fs::exists(m_folder / (std::string(neverOpened) + ".db")));
    }

    // The race left at Flown "N", as a kill during "Calculate Races" leaves it.
    void leaveRaceOpen() const
    {
        store::Table programme(m_folder.string(), "RaceMap1");
        programme.open();
        ASSERT_TRUE(programme.findKey({std::string(firstresult::raceName)}));
        programme.edit();
        programme.setString("Flown", "N");
        programme.post();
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
                inPlace(place, asRoot, [&]() -> std::string {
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
            }
    }

    // In a child of its own, on a small disk: `place` made of the organisation's
    // folder (on the stick, a copy of the base folder seen at its own path, in
    // this child alone), as root or as a plain user, then `work` run there. Fails
    // the test with what `work` found wrong; the modes are put back after.
    void inPlace(const Place& place, bool asRoot, const std::function<std::string()>& work)
    {
        const fs::path base = m_folder.parent_path().parent_path();
        std::unique_ptr<testsupport::NtfsImage> stick;
        if (place.onStick) {
            stick = std::make_unique<testsupport::NtfsImage>(64 << 20);
            if (!stick->mounted()) {
                if (std::getenv("PAVORIN_REQUIRE_NTFS"))
                    ADD_FAILURE() << "an NTFS image is required here and cannot be mounted: " << stick->refusal();
                return;
            }
            fs::copy(base, stick->folder() / "base", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        }
        const auto modes = modesUnder(base);
        const auto run = testsupport::onSmallDisk(1 << 20, [&](testsupport::SmallDisk&) -> std::string {
            if (stick) {
                if (::mount((stick->folder() / "base").c_str(), base.c_str(), nullptr, MS_BIND, nullptr) != 0)
                    return failed("bind mount of the stick");
                if (::chdir(base.c_str()) != 0)
                    return failed("chdir");
            }
            if (const std::string refused = place.make(m_folder); !refused.empty())
                return "cannot make " + std::string(place.what) + ": " + refused;
            if (!asRoot)
                if (const std::string refused = testsupport::giveUpFileOverride(); !refused.empty())
                    return "cannot give up the override: " + refused;
            return work();
        });
        putBack(modes);
        EXPECT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output, "");
    }

    // One place of the test below: `name`'s table a link to a stick not plugged in.
    void namedAtTheOpening(const std::string& name, const Place& place);

    fs::path m_folder;
    testsupport::TempFolder m_out;
    int m_exports = 0;
};

// The organisation opens with its one message, the tables every opening empties
// lie in the run's own folder (this user's alone, gone when the program ends),
// and the Member Register shows its rows and refuses a new member by name.
TEST_F(ReadOnlyArchive, ItOpensShowsItsMembersAndRefusesAChangeByNameLeavingThePlaceAsItWas)
{
    SKIP_WITHOUT_SMALL_DISKS();
    inEveryPlace([this](const Place& place) { return memberRegisterShowsAndRefuses(place); });
}

// A run killed while it showed the organisation left its side files beside the
// tables: the opening and "Export FROM Pavorin" leave them as they lie, also
// where the folder takes writes (every table marked, an NTFS stick).
TEST_F(ReadOnlyArchive, SideFilesAKilledRunLeftStayThroughTheOpeningAndAnExport)
{
    SKIP_WITHOUT_SMALL_DISKS();
    leaveAKilledRunsSideFiles();
    inEveryPlace([this](const Place&) { return membersExported(m_out.path()); });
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

// A race on the programme never opened, picked in "Calculate Races", shows empty
// and says so: no race file is made, in a folder that takes one too, and
// nothing says its name is too long.
TEST_F(ReadOnlyArchive, ARaceNeverOpenedShowsEmptyAndNoFileIsMade)
{
    SKIP_WITHOUT_SMALL_DISKS();
    addRaceNeverOpened();
    inEveryPlace([this](const Place&) { return aRaceNeverOpenedShowsEmpty(); });
}

// The list of members empties nothing in the organisation's folder, so it lists
// them, and a change picked from it is refused by the table it would change.
TEST_F(ReadOnlyArchive, SelectMemberFromListListsTheMembersAndAVariationIsRefusedByTheRaceFile)
{
    SKIP_WITHOUT_SMALL_DISKS();
    inEveryPlace([this](const Place& place) { return membersListedAndAVariationRefused(place); });
}

// "New Season - Clear Data" is refused by name before its window comes up:
// nothing is closed, deleted or told as cleared.
TEST_F(ReadOnlyArchive, NewSeasonClearingIsRefusedByNameAndNothingIsToldAsCleared)
{
    SKIP_WITHOUT_SMALL_DISKS();
    inEveryPlace([this](const Place& place) { return clearingRefusedUpFront(place); });
}

// A race left at "N" (a kill during "Calculate Races") is listed as stored and
// prints: "Race Results" rewrites no Flown mark where only shown.
TEST_F(ReadOnlyArchive, ARaceLeftOpenIsListedAsStoredAndPrints)
{
    SKIP_WITHOUT_SMALL_DISKS();
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "no pdftotext";
    leaveRaceOpen();
    inEveryPlace([this](const Place&) { return aRaceLeftOpenListsAndPrints(m_out.path()); });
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
            const std::string missing = "The table " + table.string() + " is missing, and it cannot be made because "
                "its folder " + m_folder.string() + " is marked read-only: what needs it cannot be shown, and "
                "the rest of the organisation can only be shown. Put the table back, or copy the organisation to a "
                "folder this user may write and open it there.";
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
// and the folder is left as it was. A race file is such a table as much as the
// catalogue's own.
TEST_F(ReadOnlyArchive, ATableLinkedToNothingIsNamedAtTheOpening)
{
    SKIP_WITHOUT_SMALL_DISKS();
    for (const std::string name : {"MembersList1", firstresult::raceName})
        for (const Place& place : places) {
            // Every folder of a stick mounted plainly is writable by all, so a link
            // there is never followed whatever it leads to (table_link_opening_test).
            if (place.onStick)
                continue;
            SCOPED_TRACE(name + ", " + place.what);
            namedAtTheOpening(name, place);
        }
}

void ReadOnlyArchive::namedAtTheOpening(const std::string& name, const Place& place)
{
    const fs::path table = m_folder / (name + ".db");
    const fs::path aside = m_folder.parent_path() / (name + ".kept");
    const fs::path stick = m_out.path() / "stick" / (name + ".db");
    const std::string said = "The table " + table.string() + " is a link to " + stick.string()
        + ", which is not there. Plug in or mount what holds it, or remove the link.";
    fs::rename(table, aside);
    fs::create_symlink(stick, table);
    inPlace(place, true, [&]() -> std::string {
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
    fs::remove(table);
    fs::rename(aside, table);
}

}
