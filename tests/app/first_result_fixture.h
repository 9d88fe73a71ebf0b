// The README's first result at a club, on the user's path from an empty base
// folder to the printed result, step by step as a user takes them, and what it
// leaves: the stored figures and the printed report.
#pragma once
#include "option_window_fixture.h"

#include "report/rendered.h"

#include <QStringList>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The race of the first result.
inline constexpr const char* firstRace = "Trois-Rivieres Open";
// The report's clock time of printing, which differs from run to run.
inline constexpr const char* printedAt = "QRLabel8";

// What the first result leaves: stored figures by member and the report's text.
struct Outcome {
    std::map<std::string, double> distances;    // DistanceRecord, by member
    std::map<std::string, double> velocities;   // the race file, by member
    QStringList printed;                        // each band's texts, page by page
    report::RenderedReport report;
};

class FirstResultTest : public OptionWindowTest {
protected:
    // The README's steps in a fresh base folder on a program started afresh.
    Outcome firstResult();

    void openClub();
    void addMembers();
    void addStationAndRace();
    void calculateDistances();
    void calculateRace();
    // Race Results, the race picked, the print options' "Print": a preview.
    void printResult();
    Outcome readOutcome();

private:
    std::vector<std::unique_ptr<testsupport::TempFolder>> m_bases;
};
