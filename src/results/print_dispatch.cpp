#include "print_dispatch.h"

#include "programme_row.h"
#include "catalogue/race_file.h"
#include "store/job_unit.h"
#include "store/table.h"
#include "store/text_format.h"

#include <cmath>
#include <cstdint>

namespace results {

std::optional<EntryProblem> checkPrintEntries(const PrintEntries& entries)
{
    if (!entries.places.empty()) {
        const auto places = store::parseInteger(entries.places);
        if (!places || *places < 0 || *places > INT32_MAX)
            return EntryProblem{PrintField::Places, badPlacesMessage};
    }
    if (!entries.raceDate.empty() && !store::parseTypedDate(entries.raceDate, entries.thisYear))
        return EntryProblem{PrintField::RaceDate, badDateMessage};
    return std::nullopt;
}

std::string printEntriesJob(const std::string& raceName)
{
    return "The places and race date stored for the print of the race " + raceName;
}

std::string storePrintEntries(const std::string& database, const std::string& raceName,
                              const PrintEntries& entries)
{
    const auto date = store::parseTypedDate(entries.raceDate, entries.thisYear);
    store::Table racePlaces(database, "RacePlaces");
    racePlaces.open();
    store::Table raceFile(database, raceName);
    raceFile.setIndexName(catalogue::raceIndexNames(raceName).velocity);
    if (date)
        raceFile.open();
    // One unit: a kill leaves the places, the race file's release dates and the
    // programme's race date all as before or all as after. The race file, written
    // most, commits last.
    store::JobUnit job(database, printEntriesJob(raceName));
    if (date)
        job.joinLast(raceFile);

    std::string places = entries.places;
    if (racePlaces.findKey({raceName})) {
        if (places.empty())
            places = "0";
        racePlaces.edit();
        racePlaces.setInteger("Places", *store::parseInteger(places));
        racePlaces.post();
    }

    if (date) {
        for (raceFile.first(); !raceFile.eof(); raceFile.next()) {
            const double releaseTime = raceFile.asDateTime("ReleaseTime");
            raceFile.edit();
            raceFile.setDateTime("ReleaseDate", *date);
            raceFile.setDateTime("ReleaseDateTime", *date + (releaseTime - std::floor(releaseTime)));
            raceFile.post();
        }
        setProgrammeDate(database, raceName, *date);
    }
    job.commit();
    return places;
}

std::vector<PrintStep> normalPrintSteps(const PrintModes& modes, bool exportAsked)
{
    using race::PrintMode;
    std::vector<PrintStep> steps{PrintStep::LevelReport};
    if (modes.nominations == PrintMode::Apart || modes.normalPools == PrintMode::Apart
        || modes.progressivePools == PrintMode::Apart)
        steps.push_back(PrintStep::SeparatePage);
    if (exportAsked)
        steps.push_back(PrintStep::ExportWindow);
    return steps;
}

const char* printStepWindow(PrintStep step, race::Level level)
{
    const bool club = level == race::Level::Club;
    switch (step) {
    case PrintStep::LevelReport: return club ? "TClubResultWindow" : "TResultWindow";
    case PrintStep::SeparatePage: return club ? "TClubAResultWindow" : "TResultAWindow";
    case PrintStep::ExportWindow: break;
    }
    return "TTextWindow";
}

}
