/*
 * Writes the result sheet out as text, CSV and HTML files, whichever are chosen. exportSource
 * turns a table row into plain values, prepareExportRow shapes them once, and the line builders of
 * each format work from that one shaped row. keepResultSheet uses the same conversion, so rows
 * kept earlier and rows read now go through the same writer. The open files advance together row
 * by row, and none is committed until all are complete.
 */
#include "result_files.h"

#include "export_rows.h"
#include "organisation/organisation_facts.h"
#include "platform/paths.h"
#include "replacing_file.h"
#include "result_sheet.h"
#include "store/table.h"
#include "store/text_format.h"

#include <optional>
#include <vector>

namespace results {

namespace {

// Null numbers become 0 and a null clock time an empty text, so a heading row, which holds
// MemberName alone, converts without a special case.
ExportSource exportSource(const store::Table& sheet)
{
    ExportSource s;
    s.position = sheet.isNull("Position") ? 0 : sheet.asInteger("Position");
    s.memberName = sheet.asString("MemberName");
    s.orgName = sheet.asString("OrgName");
    s.year = sheet.asString("Year");
    s.letters = sheet.asString("Letters");
    s.ringNo = sheet.asString("RingNo");
    s.birdSex = sheet.asString("BirdSex");
    s.birdsShipped = sheet.isNull("BirdsShipped") ? 0 : sheet.asInteger("BirdsShipped");
    s.distance = sheet.asString("Distance");
    s.clockVar = sheet.asString("ClockVar");
    s.clockTime = sheet.isNull("BirdClockTime") ? std::string() : store::formatTime(sheet.asDateTime("BirdClockTime"));
    // The to-win text travels in the NightTimeN column and the nomination abbreviation in
    // StateNom, matching what boardRow stores there.
    s.toWin = sheet.asString("NightTimeN");
    s.velocity = sheet.asString("Velocity");
    s.nomination = sheet.asString("StateNom");
    return s;
}

// Moves the cursor to the first row, so a caller that walks the sheet afterwards must call first()
// again. An empty sheet or a null release gives an empty text.
std::string firstRelease(store::Table& sheet)
{
    sheet.first();
    if (sheet.hasRow() && !sheet.isNull("ReleaseDateTime"))
        return store::formatDateTimeOrDate(sheet.asDateTime("ReleaseDateTime"));
    return {};
}

ExportHead exportHead(const RaceFilesRequest& request, store::Table& sheet)
{
    ExportHead head;
    head.raceName = request.raceName;
    head.organisation = organisation::fixedOrganisationName(request.database);
    store::Table programme(request.database, "RaceMap1");
    programme.open();
    // A race that RaceMap1 does not list leaves both totals as ExportHead starts them; the files
    // are still written.
    if (programme.findKey({request.raceName})) {
        head.members = programme.asString("Members");
        head.birds = programme.asString("Pigeons");
    }
    // A kept result without rows counts as none, and the release then comes from the sheet.
    const bool kept = request.before && !request.before->rows.empty();
    head.release = kept ? request.before->release : firstRelease(sheet);
    return head;
}

}

KeptResult keepResultSheet(const std::string& database)
{
    store::Table sheet(database, resultSheetTable);
    sheet.open();
    KeptResult kept;
    kept.release = firstRelease(sheet);
    for (sheet.first(); !sheet.eof(); sheet.next())
        kept.rows.push_back(exportSource(sheet));
    return kept;
}

std::string safeFileName(const std::string& name)
{
    std::string out = name;
    for (char& c : out) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the `< 0x20` test,
        // turning each accented UTF-8 letter into underscores. "A/B: 1" becomes "A_B_ 1".
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
            c = '_';
    }
    return out;
}

RaceFilesOutcome writeRaceFiles(const RaceFilesRequest& request, const std::function<void(std::int64_t)>& rowDone)
{
    RaceFilesOutcome out;
    if (!request.text && !request.csv && !request.html)
        return out;
    store::Table sheet(request.database, resultSheetTable);
    sheet.open();
    const ExportHead head = exportHead(request, sheet);
    const bool club = request.level == race::Level::Club;
    const std::string base = platform::joinPath(request.folder, safeFileName(request.raceName));
    try {
        // Only the chosen formats get a file, and writeRow tests the same optionals. They live
        // inside the try, so a write error destroys them uncommitted.
        std::optional<ReplacingFile> text, csv, html;
        if (request.text) {
            text.emplace(base + ".txt", store::Unmappable::QuestionMark);
            text->writeLines(textHead(head, club));
        }
        if (request.csv) {
            csv.emplace(base + ".csv", store::Unmappable::QuestionMark);
            csv->writeLines(csvHead(head, club));
        }
        if (request.html) {
            html.emplace(base + ".htm", store::Unmappable::CharacterReference);
            html->writeLines(htmlHead(head, club));
        }
        const auto writeRow = [&](const ExportSource& source) {
            const ExportRow row = prepareExportRow(source);
            if (text)
                text->writeLine(textLine(row, club));
            if (csv)
                csv->writeLine(csvLine(row, club));
            if (html)
                html->writeLines({"<tr>", htmlCells(row, club), "</TR>"});
            // Kept rows count too: 40 kept and 12 on the sheet report up to 52.
            ++out.rows;
            if (rowDone)
                rowDone(out.rows);
        };
        if (request.before)
            for (const ExportSource& source : request.before->rows)
                writeRow(source);
        for (sheet.first(); !sheet.eof(); sheet.next())
            writeRow(exportSource(sheet));
        if (html)
            html->writeLines(htmlPageEnd());
        // An error before this loop leaves no file committed. One raised by a commit ends the
        // loop, so files committed earlier stay and later ones are not put in place.
        for (std::optional<ReplacingFile>* file : {&text, &csv, &html})
            if (*file)
                (*file)->commit();
    } catch (const FileWriteError& error) {
        out.problem = error.what();
    }
    return out;
}

}
