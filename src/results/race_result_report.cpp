/*
 * Builds one race result in memory, then writes it out as the report's sheet. Order matters: the
 * member limits are applied first, the board or a scheme's own board is built while their marks
 * stand, the race is renumbered, and only then come the lofts that failed to ring out and the
 * sections printed "By". Rows travel as field lists in one vector until the sheet takes them, and
 * a single commit ends the writing. Captions come first from the race file, where a reference
 * bird's release may replace them, and at the end from `FixList` and `RaceMap1`.
 */
#include "race_result_report.h"

#include "catalogue/race_file.h"
#include "first_bird_board.h"
#include "lofts_sections.h"
#include "race/failed_to_ring_out.h"
#include "race/positions.h"
#include "result_board.h"
#include "result_sheet.h"
#include "scheme_selection.h"
#include "sort_buffer.h"
#include "store/field_values.h"
#include "store/table.h"
#include "store/text_format.h"

#include <map>

namespace results {

namespace {

// Integer fields are converted by their declared type, so a caller need not know how a column is
// stored. Null gives empty text: a total never entered prints blank, while a stored 0 prints "0".
std::string textOf(const store::Table& table, const char* field)
{
    if (table.isNull(field))
        return {};
    if (table.definition().fields[static_cast<std::size_t>(table.definition().fieldIndex(field))].type
        == store::FieldType::Integer)
        return std::to_string(table.asInteger(field));
    return table.asString(field);
}

// `Skoon3` keeps one row with the last place count.
std::int64_t keepPlaceCount(const std::string& database, std::int64_t places)
{
    store::Table count(database, "Skoon3");
    count.open();
    count.first();
    // The same count is not written again, so a print as stored writes nothing;
    // where the table may only be read (last season's archive) none is kept.
    if (count.onlyRead() || (count.hasRow() && !count.isNull("Nommer") && count.asInteger("Nommer") == places))
        return places;
    // The existing row is overwritten; appending for each changed count would break the one-row
    // rule.
    if (count.hasRow())
        count.edit();
    else
        count.append();
    count.setInteger("Nommer", places);
    count.post();
    return count.asInteger("Nommer");
}

// Without a `FixList` row the limit is 0.0, and the build goes on.
double readVarLimit(const std::string& database)
{
    store::Table fixed(database, "FixList");
    fixed.open();
    fixed.first();
    return fixed.hasRow() ? fixed.asFloat("VarLimit") : 0.0;
}

std::string dateText(const store::Table& row, const char* field)
{
    return row.isNull(field) ? std::string() : store::formatDate(row.asDateTime(field));
}

std::string timeText(const store::Table& row, const char* field)
{
    return row.isNull(field) ? std::string() : store::formatTime(row.asDateTime(field));
}

// The first row in velocity order that is not failed to ring out: the clock and
// night values, and the release when no reference bird gives it.
void readFirstPlacedRow(store::Table& raceFile, ReportCaptions& c)
{
    readReleaseCaptions(raceFile, c);
    // `readReleaseCaptions` leaves the table on the row it found, and the reads below depend on
    // that position. At the end of the table there is no such row, and these texts stay empty.
    if (raceFile.eof())
        return;
    c.nightHours = raceFile.asString("NightTimeN");
    c.clockStart = raceFile.isNull("StartClockDateTime")
                       ? std::string()
                       : store::formatDateTime(raceFile.asDateTime("StartClockDateTime"));
    c.clockEnd = raceFile.isNull("EndClockDateTime")
                     ? std::string()
                     : store::formatDateTime(raceFile.asDateTime("EndClockDateTime"));
}

// Above a club every row takes its member's club from the register; a lasting
// change of the race file, written only where it differs.
void takeMembersClubs(const std::string& database, const std::string& raceName)
{
    std::map<std::string, std::string> clubs;
    store::Table members(database, "MembersList1");
    members.open();
    // `emplace` keeps the first club if a member number occurs twice.
    for (members.first(); !members.eof(); members.next())
        clubs.emplace(members.asString("MemNo"), members.asString("OrgName"));

    store::Table raceFile(database, raceName);
    raceFile.open();
    store::Transaction unit(raceFile);
    for (raceFile.first(); !raceFile.eof(); raceFile.next()) {
        const auto found = clubs.find(raceFile.asString("MemNo"));
        // A member missing from the register keeps the club already in the race file.
        if (found == clubs.end())
            continue;
        // Cut before comparing, because the cut form is what gets stored. Comparing the full name
        // would find a difference at every print for a name longer than 30 and rewrite the row
        // each time.
        const std::string club = store::cutText(found->second, 30);
        if (raceFile.asString("OrgName") == club)
            continue;
        raceFile.edit();
        raceFile.setString("OrgName", club);
        raceFile.post();
    }
    unit.commit();
}

void addRows(std::vector<store::FieldValues>& rows, std::vector<store::FieldValues> more)
{
    for (auto& row : more)
        rows.push_back(std::move(row));
}

// A heading is known by its shape alone: `MemberName` as the single field. A row meant as data
// must therefore carry at least one more field, or its name is left unshortened.
bool isHeading(const store::FieldValues& row) { return row.size() == 1 && row.front().first == "MemberName"; }

}

void readReleaseCaptions(store::Table& raceFile, ReportCaptions& c)
{
    for (raceFile.first(); !raceFile.eof(); raceFile.next()) {
        if (race::isFailedToRingOut(raceFile.asString("Letters")))
            continue;
        c.raceDate = dateText(raceFile, "ReleaseDate");
        c.releaseTime = timeText(raceFile, "ReleaseTime");
        return;
    }
}

ReportOutcome buildRaceResult(const ReportRequest& request)
{
    const std::string& db = request.database;
    const std::string& race = request.raceName;
    ReportOutcome out;
    out.captions.raceName = race;

    // However the report ends, the limit marks go with this numbering.
    race::RenumberAtEnd renumber(db, race::Numbering::SpesPosition);
    // The race is registered before the limits are applied, so the guard already covers it if
    // `applyMemberLimits` throws part-way.
    renumber.touched(race);
    applyMemberLimits(db, race, request.level, request.questions);

    ResultSheet sheet(db);
    SortBuffer buffer(db);
    store::Table raceFile(db, race);
    // The index is set before opening because `readFirstPlacedRow` takes the first suitable row in
    // the table's open order, which has to be velocity order.
    raceFile.setIndexName(catalogue::raceIndexNames(race).velocity);
    raceFile.open();
    readFirstPlacedRow(raceFile, out.captions);
    const double varLimit = readVarLimit(db);

    // Empty text becomes "0" and passes; "12" gives 12, while "-1" and "2147483648" are refused by
    // the range test. The refusal comes before any row is appended to the sheet, and the guard
    // still renumbers the race on the way out.
    const std::string placesText = request.placesText.empty() ? "0" : request.placesText;
    const auto places = store::parseInteger(placesText);
    if (!places || *places < 0 || *places > INT32_MAX) {
        out.problem = "'" + placesText + "' is not a valid integer value";
        return out;
    }
    out.places = keepPlaceCount(db, *places);

    const auto choice = readSchemeChoice(db);
    std::vector<store::FieldValues> rows;
    const bool hasRows = !raceFile.isEmpty();
    // A scheme that selects members or birds prints its board alone.
    const bool sectionsAfterBoard = hasRows && (!choice || (!choice->selectsMembers() && !choice->selectsBirds()));
    // This scheme brings its own rows. The club update, the member ranks and the lofts not on the
    // board belong to the other branch alone.
    if (choice && choice->firstBirdBoard()) {
        rows = firstBirdBoard(db, race, *choice, buffer);
    } else {
        // Done before `buildBoard`, so the clubs are already up to date in the race file when the
        // board is built.
        if (request.level != race::Level::Club)
            takeMembersClubs(db, race);
        const SchemeRowFilter filter(db, request.printSchemeName, choice, request.thisYear);
        Board board = buildBoard(raceFile, {request.level, out.places, varLimit}, filter, buffer);
        applyMemberRanks(board, buffer, request.level);
        // Only the date is tested before both are read, so `buildBoard` must set the reference
        // date and time together. They replace what the first placed row gave.
        if (board.referenceReleaseDate) {
            out.captions.raceDate = store::formatDate(*board.referenceReleaseDate);
            out.captions.releaseTime = store::formatTime(*board.referenceReleaseTime);
        }
        // The rows are moved out, so `board.birds` has no usable rows after this loop;
        // `board.members` is untouched and still serves `loftsNotOnBoard`.
        for (BoardBird& b : board.birds)
            rows.push_back(std::move(b.row));
        if (sectionsAfterBoard)
            addRows(rows, loftsNotOnBoard(db, race, request.level, out.places, board.members, buffer));
    }

    // Called here instead of being left to the guard's end, so the steps that follow find the race
    // numbered in velocity order and not with limit marks.
    renumber.renumberNow();
    if (request.level == race::Level::Club)
        addRows(rows, loftsFailedToRingOut(db, race));
    for (store::FieldValues& row : rows) {
        if (!isHeading(row))
            shortenNames(row);
        sheet.append(row);
    }

    // These sections append to the same sheet, so they must run before the commit to belong to the
    // same unit. Each needs both its print mode set to "By" and a function supplied for it.
    if (sectionsAfterBoard && request.bySections) {
        const ByPrintContext context{db, race, request.level};
        if (request.normalPools == race::PrintMode::By && request.bySections->normalPools)
            request.bySections->normalPools(context, sheet);
        if (request.nominations == race::PrintMode::By && request.bySections->nominations)
            request.bySections->nominations(context, sheet);
    }
    sheet.commit();

    readFixedCaptions(db, out.captions);
    readRaceCaptions(db, out.captions);
    return out;
}

void readFixedCaptions(const std::string& database, ReportCaptions& c)
{
    store::Table fixed(database, "FixList");
    fixed.open();
    fixed.first();
    if (!fixed.hasRow())
        return;
    c.organisation = fixed.asString("OrgName");
    c.secretary = fixed.asString("RaceSec");
    c.telephone = fixed.asString("SecTel");
}

void readRaceCaptions(const std::string& database, ReportCaptions& c)
{
    store::Table programme(database, "RaceMap1");
    programme.open();
    // The key is the race name put into the captions at the start of the build. A race absent from
    // the programme leaves totals and weather as they were.
    if (!programme.findKey({c.raceName}))
        return;
    c.members = textOf(programme, "Members");
    c.birds = textOf(programme, "Pigeons");
    c.releaseWeather = programme.asString("Weather");
    c.arrivalWeather = programme.asString("Wind");
}

}
