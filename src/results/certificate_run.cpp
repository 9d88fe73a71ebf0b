/*
 * Gathers one member's placings from the settled races into a work table. collectCertificate makes
 * two passes: the first applies the bird limits and renumbers each race, the second looks up the
 * member in each race and copies the rows that count. The race tables opened in the first pass
 * serve the second and are then handed to finalNumbering. The small parsers turn typed text into
 * the numbers the run is given.
 */
#include "certificate_run.h"

#include "member_limit_marks.h"
#include "catalogue/race_file.h"
#include "race/failed_to_ring_out.h"
#include "race/level_passes.h"
#include "race/settled_races.h"
#include "store/bound_table.h"
#include "store/table.h"
#include "store/text_format.h"

#include <charconv>
#include <memory>

namespace results {

namespace {

std::optional<std::int64_t> wholeNumber(const std::string& typed)
{
    std::int64_t n = 0;
    const char* end = typed.data() + typed.size();
    const auto [ptr, ec] = std::from_chars(typed.data(), end, n);
    // The whole text must be used up: "12" gives 12, "3a" stops at the letter and gives none, "-1"
    // reads but is refused. Empty text and a number too large for 64 bits give none as well.
    if (typed.empty() || ec != std::errc() || ptr != end || n < 0)
        return std::nullopt;
    return n;
}

std::int64_t racePlaces(store::Table& placesTable, const std::string& race, const CertificatePlaces& places)
{
    // A fixed number wins over the table, even when it is 0, which lets no placing through.
    if (places.fixed)
        return *places.fixed;
    return placesTable.findKey({race}) ? placesTable.asInteger("Places") : 0;
}

int raceYear(store::Table& programme, const std::string& race)
{
    if (!programme.findKey({race}) || programme.isNull("RaceDate"))
        return 0;
    // The year is cut from the last four characters, so this relies on formatDate ending in a
    // four-digit year.
    const std::string date = store::formatDate(programme.asDateTime("RaceDate"));   // mm/dd/yyyy
    return std::stoi(date.substr(date.size() - 4));
}

}

std::optional<std::int64_t> placesNumber(const std::string& typed) { return wholeNumber(typed); }

std::optional<std::int64_t> offsetNumber(const std::string& typed)
{
    return typed.empty() ? std::optional<std::int64_t>(0) : wholeNumber(typed);
}

std::string notWholeNumberText(const std::string& typed) { return "'" + typed + "' is not a valid integer value"; }

Certificate collectCertificate(const std::string& database, race::Level level, const std::string& memNo,
                               const CertificatePlaces& places, race::RenumberAtEnd& finalNumbering)
{
    const race::LevelFieldSet fields = race::levelFieldSet(level);
    const std::vector<std::string> races = race::settledRaceFiles(database);
    // Each race file stays open for the run and its final numbering, so the
    // passes share one connection rather than each opening the file, reading its
    // layout and closing it again.
    std::vector<std::unique_ptr<store::Table>> raceFiles;
    for (const std::string& name : races) {
        // The race is registered before its numbering is changed, so a failure in the lines below
        // still leaves it known to finalNumbering.
        finalNumbering.touched(name);
        raceFiles.push_back(store::openedTable(database, name));
        // Limits come before numbering, because the numbering keeps the marked birds out and
        // SpesPosition must reflect that.
        applyMemberLimits(database, name, level, nullptr, certificateLimitRules);
        race::renumberPositions(database, name, race::Numbering::SpesPositionKeepingExcluded);
    }

    store::Table list(database, "RaceTemp3");
    list.emptyTable();
    list.open();
    store::Table programme(database, race::raceProgrammeTable), placesTable(database, "RacePlaces");
    programme.open();
    placesTable.open();

    Certificate out;
    store::Transaction unit(list);
    for (std::size_t r = 0; r < races.size(); ++r) {
        const std::string& name = races[r];
        // Set for every race, before the member is looked up, so the last race decides the year
        // even if the member has no bird in it. A last race without a date gives 0.
        out.year = raceYear(programme, name);
        const std::int64_t within = racePlaces(placesTable, name, places);
        store::Table& birds = *raceFiles[r];
        // The member index keeps a member's rows together, which lets the loop below start at the
        // first match and stop at the first other number.
        birds.setIndexName(catalogue::raceIndexNames(name).member);
        if (!birds.findKey({memNo}))
            continue;
        for (; !birds.eof() && birds.asString("MemNo") == memNo; birds.next()) {
            const std::int64_t place = birds.asInteger("SpesPosition");
            // With 3 places, a SpesPosition of 3 is listed and 4 is passed over. A position below
            // 1 is no placing, so 0 places lists nothing.
            if (race::isFailedToRingOut(birds.asString("Letters")) || birds.asFloat("Velocity") <= 0 || place < 1
                || place > within)
                continue;
            list.append();
            // The printed Position is the race file's own, while SpesPosition only decides whether
            // the row is listed.
            for (const char* field : {"Position", "Letters", "Year", "RingNo", "Distance", "Velocity", "BirdSex",
                                      "BirdColour"})
                list.setValue(field, birds.value(field));
            list.setString("RaceName", name);
            list.setValue(fields.members, birds.value(fields.members));
            list.setValue(fields.pigeons, birds.value(fields.pigeons));
            list.post();
            ++out.rows;
        }
    }
    unit.commit();
    // The tables move to finalNumbering still open, so raceFiles must not be used after this loop.
    for (auto& raceFile : raceFiles)
        finalNumbering.holdOpen(std::move(raceFile));
    return out;
}

}
