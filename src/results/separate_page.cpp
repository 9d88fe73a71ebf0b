/*
 * Builds the rows of the separate page and then collects its captions. Sections are appended to
 * one `ResultSheet` in a fixed order, progressive pools, normal pools and nominations, and are
 * committed together. A section whose mode is not `Apart` adds nothing, so a page with none still
 * commits and still gets its captions.
 */
#include "separate_page.h"

#include "catalogue/race_file.h"
#include "nomination_sections.h"
#include "pool_sections.h"
#include "result_sheet.h"
#include "store/table.h"

namespace results {

namespace {

void appendAll(ResultSheet& sheet, const std::vector<store::FieldValues>& rows)
{
    for (const store::FieldValues& row : rows)
        sheet.append(row);
}

}

ReportCaptions buildSeparatePage(const SeparatePageRequest& request)
{
    using race::PrintMode;
    const bool club = request.level == race::Level::Club;
    const std::string& db = request.database;
    ResultSheet sheet(db);
    // The birds are read once and shared by both pool sections, and not at all when neither pool
    // is printed apart.
    if (request.progressivePools == PrintMode::Apart || request.normalPools == PrintMode::Apart) {
        const auto birds = readPoolBirds(db, request.raceName, request.level);
        const PoolReport report = club ? PoolReport::ClubSeparatePage : PoolReport::SeparatePage;
        if (request.progressivePools == PrintMode::Apart)
            appendAll(sheet, progressivePoolSection(db, request.raceName, request.level, birds, report));
        if (request.normalPools == PrintMode::Apart)
            appendAll(sheet, normalPoolSections(db, request.raceName, request.level, birds, report));
    }
    if (request.nominations == PrintMode::Apart)
        appendAll(sheet, nominationSections(db, request.raceName, request.level,
                                            club ? NominationReport::ClubSeparatePage : NominationReport::SeparatePage));
    sheet.commit();

    ReportCaptions c;
    // Set before `readRaceCaptions`, which is given only the database and `c` and so can learn the
    // race from nowhere else.
    c.raceName = request.raceName;
    readFixedCaptions(db, c);
    readRaceCaptions(db, c);
    store::Table raceFile(db, request.raceName);
    // The velocity index is chosen before opening, so that `readReleaseCaptions` gets the race
    // file in velocity order and can take the release from the fastest suitable row.
    raceFile.setIndexName(catalogue::raceIndexNames(request.raceName).velocity);
    raceFile.open();
    readReleaseCaptions(raceFile, c);
    return c;
}

}
