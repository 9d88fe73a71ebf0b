#include "print_dispatch.h"

#include "programme_row.h"
#include "catalogue/race_file.h"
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
    if (!entries.raceDate.empty() && !store::parseDate(entries.raceDate))
        return EntryProblem{PrintField::RaceDate, badDateMessage};
    return std::nullopt;
}

std::string storePrintEntries(const std::string& database, const std::string& raceName,
                              const PrintEntries& entries)
{
    std::string places = entries.places;
    store::Table racePlaces(database, "RacePlaces");
    racePlaces.open();
    if (racePlaces.findKey({raceName})) {
        if (places.empty())
            places = "0";
        racePlaces.edit();
        racePlaces.setInteger("Places", *store::parseInteger(places));
        racePlaces.post();
    }

    if (const auto date = store::parseDate(entries.raceDate)) {
        store::Table raceFile(database, raceName);
        raceFile.setIndexName(catalogue::raceIndexNames(raceName).velocity);
        raceFile.open();
        store::Transaction unit(raceFile);
        for (raceFile.first(); !raceFile.eof(); raceFile.next()) {
            const double releaseTime = raceFile.asDateTime("ReleaseTime");
            raceFile.edit();
            raceFile.setDateTime("ReleaseDate", *date);
            raceFile.setDateTime("ReleaseDateTime", *date + (releaseTime - std::floor(releaseTime)));
            raceFile.post();
        }
        unit.commit();
        setProgrammeDate(database, raceName, *date);
    }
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
