// The README's first result at a club, step by step on the user's path from an
// empty base folder: the steps apart, so a walk can make a user's mistakes
// between them, and a check that each caption the walk meets is the one the
// README quotes.
#pragma once
#include "option_window_fixture.h"
#include "temp_folder.h"

#include "report/rendered.h"

#include <QString>
#include <QStringList>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TRaceCalc1Window;

namespace firstresult {

inline constexpr const char* raceName = "Trois-Rivieres Open";

struct Loft {
    const char* memNo;
    const char* lastName;
    const char* coordinates[6];   // latitude and longitude, each degrees, minutes, seconds
    const char* birdKeys;         // the bird line as typed, a tab character standing for Tab
};

// 101's loft lies 295.571 km (WGS84) from the station, 102's 290.542 km; 101's
// bird, clocked at 11:52:40 after an 08:00:00 release, flies 1270.3625 m/min.
inline const Loft lofts[] = {
    {"101", "Tremblay", {"45", "20", "20.2", "76", "04", "7.3"}, "2400102\tZA\t2024BB\tC115240"},
    {"102", "Gagnon", {"45", "18", "12.4", "75", "58", "33.8"}, "2400215\tZA\t2024BB\tC115612"},
};

// What a result leaves: stored figures by member and the report's text.
struct Outcome {
    std::map<std::string, double> distances;    // DistanceRecord, by member
    std::map<std::string, double> velocities;   // the race file, by member
    QStringList printed;                        // each band's texts, page by page, but the time of printing
    report::RenderedReport report;
};

// True when the README quotes the caption exactly, in double quotes; a line break
// in the README reads as one blank. `opening` only: a quote that begins with it
// (a message the README quotes up to a name it holds).
bool readmeQuotes(const QString& caption, bool opening = false);
// The keys the README gives right after `marker`: each `...` as it stands, each
// Tab as a tab character and each Ctrl+A as selectAllKey, up to the first other
// word; "" without the marker.
inline constexpr char selectAllKey = '\x01';
std::string readmeKeys(const QString& marker);

}

class FirstResultTest : public OptionWindowTest {
protected:
    // The README's steps in a fresh base folder on a program started afresh.
    firstresult::Outcome firstResult();
    // The same steps up to "Calculate Races": the club with its members, station,
    // race and distances in a fresh base folder, which it returns.
    std::filesystem::path readyToCalculate();

    // The program started afresh in a new empty base folder, which it returns.
    std::filesystem::path startAfresh();
    // The program, stopped, started again in a base folder that holds the club.
    void startIn(const std::filesystem::path& base);
    void openClub();
    // Picks the club, opened before, in its level's list.
    void pickClub();
    // "New Season - Clear Data" from the option window: its box ticked, its question answered Yes.
    void clearTheSeason();
    void addMembers();
    void addStationAndRace();
    // Another station added from "Race Program", at a latitude and longitude, each
    // degrees, minutes, seconds.
    void addStation(const char* name, const char* const (&coordinates)[6]);
    // The race added to the programme from the station on file.
    void addRace();
    void calculateDistances();
    // "Calculate Races" with the race picked, its release and clock details added
    // (the release on `releaseDay` at `releaseTime`, the birds clocked on June 6, 2026).
    TRaceCalc1Window& openRace(int releaseDay = 6, const char* releaseTime = "080000",
                               const char* race = firstresult::raceName);
    // Clicks "Member Code", selects what it holds and types the member with one
    // bird shipped and no variation: the focus then stands in "Number".
    void enterMember(TRaceCalc1Window& calc, const char* memNo);
    void closeRace(TRaceCalc1Window& calc);
    void calculateRace();
    // "Race Results": the race picked, its RaceDate checked, five places printed.
    void printResult(const char* raceDate = "06/06/2026");
    firstresult::Outcome readOutcome();

    // A click on a control whose caption the README quotes; a caption it does not
    // quote fails the test.
    void clickQuoted(const QWidget& window, const char* name);
    // A click on an entry of "Options to Choose from" in "Calculate Races".
    void clickOption(TRaceCalc1Window& calc, const char* option);

private:
    std::vector<std::unique_ptr<testsupport::TempFolder>> m_bases;
};
