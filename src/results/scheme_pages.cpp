/*
 * Writes a scheme's standings as one HTML page, with a table layout chosen by the page kind.
 * schemePageKind maps a text to that kind, and writeSchemePage opens the page, writes the shared
 * start, hands the file to one of three row writers, then adds the shared end and commits. The row
 * writers read standings already stored in PointTemp3, BestTemp or BestTemp1 and calculate no
 * scores themselves. The points page also needs column names, which pointsColumnNames takes from
 * the race programme.
 */
#include "scheme_pages.h"

#include "export_rows.h"
#include "organisation/organisation_facts.h"
#include "platform/paths.h"
#include "replacing_file.h"
#include "result_files.h"
#include "store/table.h"
#include "store/text_format.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <vector>

namespace results {

namespace {

using namespace cells;

std::string whole(double value)
{
    // Half away from zero: a sheet may hold real points.
    return std::to_string(static_cast<std::int64_t>(std::llround(value)));
}

// A null field prints as 0, so the cell is never blank.
std::string integerText(const store::Table& table, const char* field)
{
    return std::to_string(table.isNull(field) ? 0 : table.asInteger(field));
}

std::string escaped(const store::Table& table, const std::string& field) { return htmlEscaped(table.asString(field)); }

// The last six flown races by date, oldest first, each named by its first six
// characters; only the scheme's own when it selects its races.
std::vector<std::string> pointsColumnNames(const std::string& database, const SchemePageRequest& request)
{
    store::Table programme(database, "RaceMap1");
    // The walk must run in date order, because the trimming at the end keeps the last names as the
    // latest races.
    programme.setIndexName("DatDex");
    programme.open();
    store::Table schemeRaces(database, "SchemeRaces");
    // Opened only when the scheme selects its races; the condition in the loop tests the same flag
    // first, so findKey is not called on a closed table.
    if (request.selectedRacesOnly)
        schemeRaces.open();
    std::vector<std::string> names;
    for (programme.first(); !programme.eof(); programme.next()) {
        const std::string race = programme.asString("RaceName");
        // The key pairs the scheme's name with the full race name. The name is cut to six
        // characters only afterwards, for display.
        if (programme.asString("Flown") != "Y"
            || (request.selectedRacesOnly && !schemeRaces.findKey({request.baseName, race})))
            continue;
        names.push_back(QString::fromStdString(race).left(6).toStdString());
    }
    // With 8 flown races the first two names go and the last six stay. The size test also keeps
    // `end() - 6` inside the vector.
    if (names.size() > 6)
        names.erase(names.begin(), names.end() - 6);
    return names;
}

void writePointsRows(const std::string& database, race::Level level, const std::vector<std::string>& columns,
                     std::int64_t n, ReplacingFile& page)
{
    const bool club = level == race::Level::Club;
    // The number of race columns, 0 to 6. With 0, the header and the rows come out as empty row
    // tags, without even names or totals.
    const auto k = static_cast<std::int64_t>(columns.size());
    page.writeLines({htmlTable0, "<TR>"});
    if (k > 0) {
        std::string header = club ? "<TH>Pos</TH><TH>Name</TH>" : "<TH>Pos</TH><TH>Name</TH><TH>Organisation</TH>";
        for (const std::string& name : columns)
            header += "<TH>" + htmlEscaped(name) + "</TH>";
        page.writeLine(header + "<TH>Total</TH>");
    }
    page.writeLine("</TR>");

    store::Table sheet(database, "PointTemp3");
    sheet.setIndexName("Pon3");
    sheet.open();
    for (sheet.first(); !sheet.eof(); sheet.next()) {
        page.writeLine("<TR>");
        if (k > 0) {
            std::string cells = CO + integerText(sheet, "Position") + SP + escaped(sheet, "MemberName");
            if (!club)
                cells += SP + escaped(sheet, "OrgName");
            // The columns map to the k fields that end at Points(n - 1). With n = 7 and k = 3, j
            // runs over Points4, Points5 and Points6; with k = 6 it runs from Points1 to Points6.
            // So n must exceed k for the numbering to start at 1 or higher.
            for (std::int64_t j = 1; j <= k; ++j)
                cells += SC + whole(sheet.asFloat("Points" + std::to_string(n - k - 1 + j)));
            // Total is read from its own field and not summed from the columns shown, so it need
            // not equal their sum.
            page.writeLine(cells + SC + whole(sheet.asFloat("Total")) + EN);
        }
        page.writeLine("</TR>");
    }
}

void writeBestBirdRows(const std::string& database, race::Level level, ReplacingFile& page)
{
    // The header and the row cells below both branch on this flag and must change together, or the
    // cells no longer sit under their headings. Above a club there is one more column,
    // Organisation.
    const bool club = level == race::Level::Club;
    page.writeLines({htmlTable0, "<TR>",
                     club ? "<TH>Pos</TH><TH>Name</TH><TH>Year</TH><TH>Letters</TH><TH>RingNo</TH><TH>Score No</TH>"
                            "<TH>Points</TH>"
                          : "<TH>Pos</TH><TH>Name</TH><TH>Organisation</TH><TH>Year</TH><TH>Letters</TH><TH>RingNo</TH>"
                            "<TH>Score No</TH><TH>Points</TH>",
                     "</TR>"});
    store::Table sheet(database, "BestTemp");
    sheet.open();
    for (sheet.first(); !sheet.eof(); sheet.next()) {
        const std::string position = CO + integerText(sheet, "Position") + SP + escaped(sheet, "MemberName");
        // The closing part is the same at both levels, so it is built once; the branches differ in
        // the organisation cell and in the separators between cells.
        const std::string points = integerText(sheet, "ScoreNo") + SC + integerText(sheet, "Points") + EN;
        page.writeLines({"<TR>",
                         club ? position + SP + escaped(sheet, "Year") + SP + escaped(sheet, "Letters") + SP
                                 + escaped(sheet, "RingNo") + SP + points
                              : position + SP + escaped(sheet, "Organisation") + SC + escaped(sheet, "Year") + SC
                                 + escaped(sheet, "Letters") + SC + escaped(sheet, "RingNo") + SC + points,
                         "</TR>"});
    }
}

// Takes no level: the Organisation column is printed at a club too.
void writeBirdAverageRows(const std::string& database, ReplacingFile& page)
{
    page.writeLines({htmlTable0, "<TR>",
                     "<TH>Pos</TH><TH>Name</TH><TH>Organisation</TH><TH>To Win</TH><TH>Bird Average</TH>", "</TR>"});
    store::Table sheet(database, "BestTemp1");
    sheet.setIndexName("Best1Dex");
    sheet.open();
    // Points is an average here, so it keeps its decimals, unlike the whole numbers on the other
    // two pages.
    for (sheet.first(); !sheet.eof(); sheet.next())
        page.writeLines({"<TR>",
                         CO + integerText(sheet, "Position") + SP + escaped(sheet, "MemberName") + SP
                             + escaped(sheet, "Organisation") + SC + escaped(sheet, "WinTime") + SC
                             + store::formatFloat(sheet.asFloat("Points")) + EN,
                         "</TR>"});
}

}

// The match is exact, including case. Any other text gives None, for which writeSchemePage writes
// no file and reports no problem.
SchemePageKind schemePageKind(const std::string& text)
{
    if (text == "SchemeNor")
        return SchemePageKind::Points;
    if (text == "BestBird1")
        return SchemePageKind::BestBirds;
    if (text == "Best1")
        return SchemePageKind::BirdAverage;
    return SchemePageKind::None;
}

// Returns nothing on success and a message for the user on failure. Only FileWriteError is turned
// into a message; other exceptions reach the caller.
std::optional<std::string> writeSchemePage(const std::string& database, const std::string& folder,
                                           race::Level level, const SchemePageRequest& request)
{
    if (request.kind == SchemePageKind::None)
        return std::nullopt;
    std::int64_t n = 0;
    if (request.kind == SchemePageKind::Points) {
        // Parsed before the page is opened, so a bad count such as "abc" returns its message
        // without starting a file. The other kinds do not read the count.
        const auto parsed = store::parseInteger(request.pointsColumns);
        if (!parsed)
            return "'" + request.pointsColumns + "' is not a valid integer value";
        n = *parsed;
    }
    try {
        // Only the file name goes through safeFileName. request.baseName itself stays unchanged,
        // since pointsColumnNames looks it up as the scheme's key in SchemeRaces.
        ReplacingFile page(platform::joinPath(folder, safeFileName(request.baseName)) + ".htm",
                           store::Unmappable::CharacterReference);
        page.writeLines(htmlPageStart(organisation::fixedOrganisationName(database), request.title));
        switch (request.kind) {
        case SchemePageKind::Points:
            writePointsRows(database, level, pointsColumnNames(database, request), n, page);
            break;
        case SchemePageKind::BestBirds: writeBestBirdRows(database, level, page); break;
        case SchemePageKind::BirdAverage: writeBirdAverageRows(database, page); break;
        case SchemePageKind::None: break;
        }
        page.writeLines(htmlPageEnd());
        // Comes after the page end, so an exception in a row writer leaves the page uncommitted.
        page.commit();
    } catch (const FileWriteError& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

}
