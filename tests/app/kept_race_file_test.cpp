// A race's file through a new season, on the user's path: a race of this season
// taken off "Race Program" or renamed finds its birds under the name again, and a
// race file the clearing kept is put away with the README's own commands, run
// word for word, without a byte of last season's copy changing.
#include "file_bytes.h"
#include "first_result_fixture.h"
#include "temp_folder.h"

#include "racecalc/TRaceCalc1Window.h"
#include "racecalc/race_found_again.h"
#include "registers/TRaceAddWindow.h"
#include "store/table.h"
#include "store/text_format.h"
#include "ui/data_grid.h"
#include "ui/shared_values.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace firstresult;
using testsupport::click;
using testsupport::type;
namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

// The race's rings, in key order.
Texts raceRings(const char* race = raceName)
{
    store::Table birds(ui::shared().organisationFolder, race);
    birds.open();
    Texts rings;
    for (birds.first(); !birds.eof(); birds.next())
        rings.push_back(birds.asString("RingNo"));
    return rings;
}

// The commands the README shows in the indented lines right after the text
// `marker` (a line break in it read as one blank), one a line, each of its
// example places replaced by this test's.
Texts readmeCommands(const std::string& marker, const std::vector<std::pair<std::string, std::string>>& places)
{
    std::ifstream in(PAVORIN_README);
    std::string joined;
    Texts lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const std::size_t text = lines[at].find_first_not_of(' ');
        joined += (joined.empty() || text == std::string::npos ? "" : " ")
                  + (text == std::string::npos ? std::string() : lines[at].substr(text));
        if (!joined.ends_with(marker))
            continue;
        Texts commands;
        std::size_t next = at + 1;
        while (next < lines.size() && lines[next].empty())
            ++next;
        for (; next < lines.size() && lines[next].starts_with("    "); ++next) {
            std::string command = lines[next].substr(4);
            for (const auto& [example, place] : places)
                for (std::size_t found; (found = command.find(example)) != std::string::npos;)
                    command.replace(found, example.size(), place);
            commands.push_back(command);
        }
        return commands;
    }
    return {};
}

// The race left open (Flown "N"), as a kill during "Calculate Races" leaves it:
// "Race Program" then takes it off.
void leaveOpen()
{
    store::Table programme(ui::shared().organisationFolder, "RaceMap1");
    programme.open();
    ASSERT_TRUE(programme.findKey({std::string(raceName), std::string("Normal Program Races")}));
    programme.edit();
    programme.setString("Flown", "N");
    programme.post();
}

// A column of the race's file by member.
std::map<std::string, double> byMember(const char* field)
{
    store::Table birds(ui::shared().organisationFolder, raceName);
    birds.open();
    std::map<std::string, double> values;
    for (birds.first(); !birds.eof(); birds.next())
        values[birds.asString("MemNo")] = birds.asFloat(field);
    return values;
}

// Each command through the shell, as typed; the exit status of each.
std::vector<int> run(const Texts& commands)
{
    std::vector<int> statuses;
    for (const std::string& command : commands)
        statuses.push_back(std::system(command.c_str()));
    return statuses;
}

void runAll(const Texts& commands)
{
    ASSERT_FALSE(commands.empty());
    for (const int status : run(commands))
        EXPECT_EQ(status, 0);
}

// Every file below the folder with its bytes.
std::map<std::string, std::string> filesBelow(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = testsupport::readBytes(entry.path());
    return files;
}

}

// A race with two birds typed, left open (Flown "N", as a kill during "Calculate
// Races" leaves it), deleted in "Race Program" and entered again comes back with
// its birds; so does another race renamed to its name, and a race renamed and
// renamed back.
TEST_F(FirstResultTest, ARaceTakenOffTheProgrammeOrRenamedComesBackWithItsBirds)
{
    readyToCalculate();
    calculateRace();
    const Texts both{"2400102", "2400215"};
    ASSERT_EQ(raceRings(), both);
    const auto deleteRace = [this](const char* race) {
        auto& programme = persistent<TRaceAddWindow>();
        testsupport::clickGridRow(programme, "DBGrid2", race, 1);
        click(programme, "RaceDeleteBtn");
        EXPECT_TRUE(messages.none()) << messages.texts().front();
        EXPECT_TRUE(column("RaceMap1", "RaceName").empty());
    };
    const auto rename = [this](const char* from, const char* to) {
        auto& programme = persistent<TRaceAddWindow>();
        testsupport::clickGridRow(programme, "DBGrid2", from, 1);
        click(programme, "RaceChangeBtn");
        type(programme, "NewNameEdit", to);
        click(programme, "RenameOkBtn");
        EXPECT_TRUE(messages.none()) << messages.texts().front();
        EXPECT_FALSE(programme.RenamePanel->isVisible());
    };

    leaveOpen();
    clickQuoted(option(), "RaceProgramButton");
    deleteRace(raceName);
    addRace();
    EXPECT_EQ(column("RaceMap1", "RaceName"), Texts{raceName});
    EXPECT_EQ(raceRings(), both);

    // Taken off, then another race of the programme renamed to its name.
    leaveOpen();
    clickQuoted(option(), "RaceProgramButton");
    deleteRace(raceName);
    auto& programme = persistent<TRaceAddWindow>();
    testsupport::clickGridRow(programme, "DBGrid1", "Trois-Rivières");
    type(programme, "RaceNameEdit", "Trois-Rivieres 2027");
    click(programme, "NormalRadio");
    EXPECT_TRUE(messages.none()) << messages.texts().front();
    rename("Trois-Rivieres 2027", raceName);
    click(programme, "CloseBtn");
    EXPECT_EQ(column("RaceMap1", "RaceName"), Texts{raceName});
    EXPECT_EQ(raceRings(), both);

    // "Calculate Races" shows both birds of the race found again.
    click(option(), "CalcRaceButton");
    auto& calc = persistent<TRaceCalc1Window>();
    calc.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&calc));
    testsupport::clickGridRow(calc, "DBGrid1", QLatin1String(raceName), 1);
    EXPECT_TRUE(messages.none()) << messages.texts().front();
    EXPECT_EQ(calc.DBGrid3->rowsShown(), 2);
    closeRace(calc);

    // A race opened without a bird yet, renamed and renamed back.
    clickQuoted(option(), "RaceProgramButton");
    testsupport::clickGridRow(programme, "DBGrid1", "Trois-Rivières");
    type(programme, "RaceNameEdit", "Trois-Rivieres Two");
    click(programme, "NormalRadio");
    click(programme, "CloseBtn");
    closeRace(openRace(6, "080000", "Trois-Rivieres Two"));
    clickQuoted(option(), "RaceProgramButton");
    rename("Trois-Rivieres Two", "Trois-Rivieres Three");
    rename("Trois-Rivieres Three", "Trois-Rivieres Two");
    EXPECT_EQ(column("RaceMap1", "RaceName"), (Texts{raceName, "Trois-Rivieres Two"}));
    EXPECT_TRUE(raceRings("Trois-Rivieres Two").empty());
}

// Birds typed under a wrong station, the race taken off "Race Program" and
// entered again at the right one: the user is told the race is worked out for
// the new station, and its file and print hold the new station's distances and
// velocities, each bird flying the same time.
TEST_F(FirstResultTest, ARaceFoundAgainAtAnotherStationIsWorkedOutForIt)
{
    startAfresh();
    openClub();
    addMembers();
    addStationAndRace();
    const char* const other = "Drummondville";
    const char* const otherPlace[6] = {"45", "52", "58.0", "72", "29", "4.0"};
    addStation(other, otherPlace);
    calculateDistances();
    calculateRace();
    const std::map<std::string, double> oldDistances = byMember("Distance"), oldVelocities = byMember("Velocity");
    ASSERT_EQ(oldDistances.size(), 2u);

    leaveOpen();
    clickQuoted(option(), "RaceProgramButton");
    auto& programme = persistent<TRaceAddWindow>();
    testsupport::clickGridRow(programme, "DBGrid2", raceName, 1);
    click(programme, "RaceDeleteBtn");
    testsupport::clickGridRow(programme, "DBGrid1", other);
    type(programme, "RaceNameEdit", raceName);
    click(programme, "NormalRadio");
    EXPECT_EQ(messages.texts(), Texts{racecalc::foundAgainText(raceName, other, "")});
    messages.clear();
    click(programme, "CloseBtn");

    std::map<std::string, double> wanted;
    {
        store::Table distances(ui::shared().organisationFolder, "DistanceRecord");
        distances.open();
        for (const auto& [memNo, distance] : oldDistances) {
            ASSERT_TRUE(distances.findKey({memNo, std::string(other)}));
            wanted[memNo] = distances.asFloat("Distance");
            ASSERT_GT(std::abs(wanted[memNo] - distance), 1.0) << memNo;
        }
    }
    EXPECT_EQ(byMember("Distance"), wanted);
    const std::map<std::string, double> velocities = byMember("Velocity");
    for (const auto& [memNo, velocity] : oldVelocities)
        EXPECT_NEAR(velocities.at(memNo), velocity * wanted[memNo] / oldDistances.at(memNo), 1e-3) << memNo;

    // The release details went with the programme's row: typed again, as the README says.
    click(option(), "CalcRaceButton");
    auto& calc = persistent<TRaceCalc1Window>();
    calc.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&calc));
    testsupport::clickGridRow(calc, "DBGrid1", QLatin1String(raceName), 1);
    type(calc, "WeatherEdit", "Sunny, calm");
    type(calc, "WindEdit", "Overcast");
    type(calc, "MemberEdit", "2");
    type(calc, "PigeonEdit", "2");
    clickQuoted(calc, "ReleaseBitBtn");
    // Picked again, the race's birds take the counts typed.
    testsupport::clickGridRow(calc, "DBGrid1", QLatin1String(raceName), 1);
    EXPECT_TRUE(messages.none()) << messages.texts().front();
    closeRace(calc);
    printResult();
    const Outcome outcome = readOutcome();
    const QStringList printedDistances = outcome.report.texts("DistanceText");
    const QStringList printedVelocities = outcome.report.texts("VelocityText");
    for (const auto& [memNo, distance] : wanted) {
        SCOPED_TRACE(memNo);
        EXPECT_TRUE(printedDistances.contains(QString::fromStdString(store::formatFixed(distance, 3))))
            << printedDistances.join(' ').toStdString();
        EXPECT_FALSE(printedDistances.contains(QString::fromStdString(store::formatFixed(oldDistances.at(memNo), 3))));
        EXPECT_TRUE(printedVelocities.contains(QString::fromStdString(store::formatFixed(velocities.at(memNo), 4))))
            << printedVelocities.join(' ').toStdString();
    }
    exitOption();
}

// A folder cleared by a version that kept no record of the race files it left:
// at the first opening the record is made, every race file no race on the
// programme names taken for one the clearing kept, so the race of its name is
// refused with the README's way out, and nothing of last season is counted.
// Where the programme still names the race, its file is this season's.
TEST_F(FirstResultTest, ARaceFileLeftByAClearingWithoutTheRecordIsNotTakenByTheNewSeason)
{
    struct Case { const char* what; bool programmeCleared; Texts recorded; };
    const Case cases[] = {{"the programme cleared with it", true, {raceName}},
                          {"the race still on the programme", false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path base = readyToCalculate();
        calculateRace();
        const fs::path organisation = ui::shared().organisationFolder;
        exitOption();
        stop();
        const std::string file = std::string(raceName) + ".db";
        const std::string lastSeason = testsupport::readBytes(organisation / file);
        for (const auto& entry : fs::directory_iterator(organisation)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("KeptRaceFiles.db") || (c.programmeCleared && name.starts_with("RaceMap1.db")))
                fs::remove(entry.path());
        }

        startIn(base);
        pickClub();
        EXPECT_EQ(column("KeptRaceFiles", "RaceName"), c.recorded);
        if (!c.programmeCleared) {
            EXPECT_EQ(column("RaceMap1", "RaceName"), Texts{raceName});
            exitOption();
            continue;
        }
        clickQuoted(option(), "RaceProgramButton");
        auto& programme = persistent<TRaceAddWindow>();
        testsupport::clickGridRow(programme, "DBGrid1", "Trois-Rivières");
        type(programme, "RaceNameEdit", raceName);
        click(programme, "NormalRadio");
        ASSERT_EQ(messages.texts().size(), 1u);
        EXPECT_TRUE(readmeQuotes(QString::fromStdString(messages.texts().front())
                                     .section(QString::fromStdString((organisation / file).string()), 0, 0),
                                 true));
        messages.clear();
        click(programme, "CloseBtn");
        EXPECT_TRUE(column("RaceMap1", "RaceName").empty());
        EXPECT_EQ(testsupport::readBytes(organisation / file), lastSeason);
        exitOption();
    }
}

// Last season copied as the README copies it and its race file marked as the
// README marks it; after the clearing the race of that name is refused, and the
// README's commands to put the kept file away, run word for word, leave last
// season's copy byte for byte (read-only or not) and the race is entered again.
// Where a file of the new name is there already, nothing is replaced and the
// README's second command puts the kept file away.
TEST_F(FirstResultTest, AKeptRaceFilePutAwayAsTheReadmeSaysLeavesLastSeasonsCopyAsItWas)
{
    struct Case { const char* what; bool copyReadOnly, newNameTaken; };
    const Case cases[] = {{"as the README says", false, false},
                          {"a read-only copy and the new name taken", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path base = readyToCalculate();
        calculateRace();
        const fs::path organisation = ui::shared().organisationFolder;
        exitOption();
        stop();
        const testsupport::TempFolder beside;
        const fs::path copy = beside / "PavorinData-2026", keptFolder = beside / "PavorinData-kept";
        const std::string file = std::string(raceName) + ".db";
        const auto quoted = [](const fs::path& path) { return "\"" + path.string() + "\""; };
        const std::vector<std::pair<std::string, std::string>> places{
            {"~/PavorinData-2026", quoted(copy)},
            {"~/PavorinData-kept", quoted(keptFolder)},
            {"~/PavorinData/PavClub/Kestrels", quoted(organisation)},
            {"~/PavorinData", quoted(base)},
            {"3 Wesselsbron", raceName}};
        runAll(readmeCommands("copy the base folder as under Updating and back-up, for example:", places));
        runAll(readmeCommands("A race's file so kept, for example one marked before the clearing with", places));
        if (c.copyReadOnly) {
            ASSERT_EQ(std::system(("chmod -R a-w '" + copy.string() + "'").c_str()), 0);
        }
        const std::map<std::string, std::string> lastSeason = filesBelow(copy);
        ASSERT_TRUE(lastSeason.contains((fs::relative(organisation, base) / file).string()));
        const std::string keptBytes = testsupport::readBytes(organisation / file);

        startIn(base);
        pickClub();
        clearTheSeason();
        ASSERT_EQ(messages.texts().size(), 2u);
        messages.clear();
        pickClub();
        clickQuoted(option(), "RaceProgramButton");
        auto& programme = persistent<TRaceAddWindow>();
        testsupport::clickGridRow(programme, "DBGrid1", "Trois-Rivières");
        type(programme, "RaceNameEdit", raceName);
        click(programme, "NormalRadio");
        ASSERT_EQ(messages.texts().size(), 1u);
        EXPECT_TRUE(readmeQuotes(QString::fromStdString(messages.texts().front())
                                     .section(QString::fromStdString((organisation / file).string()), 0, 0),
                                 true));
        messages.clear();
        click(programme, "CloseBtn");
        exitOption();

        const Texts putAway = readmeCommands("under a name of its own, with", places);
        const Texts again = readmeCommands("so move it again under another new name,", places);
        ASSERT_EQ(putAway.size(), 2u);
        ASSERT_EQ(again.size(), 1u);
        const std::string taken = "a file of the new name, not to be replaced";
        if (c.newNameTaken) {
            fs::create_directories(keptFolder);
            std::ofstream(keptFolder / ("Kestrels " + std::string(raceName) + " 2026.db")) << taken;
            // mv -n leaves both files where they are, as the README says.
            run(putAway);
            EXPECT_TRUE(fs::exists(organisation / file));
            EXPECT_EQ(testsupport::readBytes(keptFolder / ("Kestrels " + std::string(raceName) + " 2026.db")),
                      taken);
            runAll(again);
        } else {
            runAll(putAway);
        }
        EXPECT_FALSE(fs::exists(organisation / file));
        EXPECT_EQ(filesBelow(copy), lastSeason);
        const std::map<std::string, std::string> putAwayFiles = filesBelow(keptFolder);
        EXPECT_EQ(putAwayFiles.size(), c.newNameTaken ? 2u : 1u);
        bool keptThere = false;
        for (const auto& [name, bytes] : putAwayFiles)
            keptThere = keptThere || bytes == keptBytes;
        EXPECT_TRUE(keptThere);

        // The name is free: the race is entered as any other, with a file of its own.
        pickClub();
        addRace();
        EXPECT_EQ(column("RaceMap1", "RaceName"), Texts{raceName});
        auto& calc = openRace();
        EXPECT_TRUE(messages.none()) << messages.texts().front();
        EXPECT_TRUE(raceRings().empty());
        closeRace(calc);
        exitOption();
        EXPECT_EQ(filesBelow(copy), lastSeason);
        if (c.copyReadOnly)
            std::system(("chmod -R u+w '" + copy.string() + "'").c_str());
    }
}
