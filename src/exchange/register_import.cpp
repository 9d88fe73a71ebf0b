/*
 * Copies the rows of a register file into the matching register table, guided by a rule per kind
 * that names the table, its key, the fields and what happens to a row already present.
 * `importRegister` first checks the whole request and returns a refusal before anything is
 * written. It then opens the source's counterparts as `Targets`, goes through the source again,
 * adding or updating rows, and commits once at the end. Leaving that stage early skips the commit.
 */
#include "register_import.h"

#include "race/kept_race_files.h"
#include "race/settled_races.h"
#include "registers/distance_rows.h"
#include "registers/race_programme.h"
#include "registers/register_tables.h"
#include "store/bound_table.h"
#include "store/job_unit.h"
#include "store/table.h"

#include <array>
#include <memory>

namespace exchange {

namespace {

const std::vector<std::string> memberFields{
    "MemNo",         "MemberName",    "MemberFirstName", "MemberLastName", "Group",      "Address1",  "Address2",
    "Address3",      "Address4",      "PostalZipCode",   "Latitude1",      "Latitude2",  "Latitude3", "Longitude1",
    "Longitude2",    "Longitude3",    "HomeTelephone",   "WorkTelephone",  "CellTelephone", "OrgName"};

// Each key column is also in its rule's field list, so `writeFields` gives an added row its key; a
// new rule has to keep to this. Only members and distances carry `OrgName` and set both flags,
// which add missing clubs and restrict a club to its own rows.
const std::array<RegisterRule, 5>& rules()
{
    static const std::array<RegisterRule, 5> table{{
        {ImportKind::Members, registers::membersTable, {"MemNo"}, memberFields, PresentRow::Overwrite, true, true,
         "File Imported. It is recommended that you Reculculate Distances"},
        {ImportKind::RaceProgramme, race::raceProgrammeTable, {"RaceName", "RaceType"},
         {"RaceName", "RaceType", "RaceDate", "Flown", "Members", "Pigeons", "RacePoint", "Weather", "Wind"},
         PresentRow::Keep, false, false, "File Imported."},
        {ImportKind::Stations, registers::stationsTable, {"RaceName"},
         {"RaceName", "Distance", "Lat1", "Lat2", "Lat3", "Long1", "Long2", "Long3", "BreakDistance"},
         PresentRow::Keep, false, false, "File Imported. It is recommended that you Reculculate Distances"},
        {ImportKind::Distances, registers::distancesTable, {"MemNo", "RaceName"},
         {"MemNo", "MemberName", "RaceName", "Distance", "OrgName"}, PresentRow::Overwrite, true, true,
         "File Imported"},
        {ImportKind::Birds, registers::birdsTable, {"MemNo", "RingNo", "Letters", "Year"},
         {"MemNo", "MemberName", "RingNo", "Letters", "Year", "Colour", "Sex"}, PresentRow::Overwrite, false, false,
         "File Imported"},
    }};
    return table;
}

// Serves both the check and the writing, so the values judged are the values stored.
std::vector<FieldWrite> readFields(const store::Table& source, const std::vector<std::string>& fields)
{
    std::vector<FieldWrite> writes;
    writes.reserve(fields.size());
    for (const auto& f : fields)
        writes.push_back({f, source.value(f)});
    return writes;
}

// The target must already be in edit or append; the caller posts.
void writeFields(store::Table& target, const std::vector<FieldWrite>& writes)
{
    for (const auto& w : writes)
        target.setValue(w.field, w.value);
}

// The table is closed again on return, before `Targets` opens the tables it needs.
bool hasDistanceRows(const std::string& database)
{
    store::Table distances(database, registers::distancesTable);
    distances.open();
    return !distances.isEmpty();
}

// The tables one import writes, opened first and then held in one job unit, so
// that the import of a file is whole or absent after a kill; the member import's
// purge and distance rows are written inside it too.
struct Targets {
    // `clubs`, `places` and `distances` stay null unless the import needs them. `job` is declared
    // after the tables and is therefore destroyed before them.
    std::unique_ptr<store::Table> target, clubs, places, distances;
    std::unique_ptr<store::JobUnit> job;

    Targets(const std::string& database, const RegisterRule& rule, bool withClubs, const std::string& file)
        : target(store::openedTable(database, rule.target))
    {
        if (withClubs)
            clubs = store::openedTable(database, registers::clubsTable);
        if (rule.kind == ImportKind::RaceProgramme)
            places = store::openedTable(database, registers::racePlacesTable);
        if (rule.kind == ImportKind::Members)
            distances = store::openedTable(database, registers::distancesTable);
        job = std::make_unique<store::JobUnit>(database, registerImportJob(file));
        // A member added brings a distance row for every station: the most rows.
        store::Table& last = distances ? *distances : *target;
        job->joinLast(last);
        // Skips the tables this import does not use and the one already joined as last.
        for (store::Table* t : {target.get(), clubs.get(), places.get()})
            if (t && t != &last)
                job->join(*t);
    }
    void commit() { job->commit(); }
};

}

const RegisterRule* registerRule(ImportKind kind) { return ruleOf(rules(), kind); }

std::string registerImportJob(const std::string& file) { return "Import of the register file " + file; }

RegisterImportOutcome importRegister(ImportKind kind, store::Table& source, const std::string& file,
                                     const ImportPlace& place)
{
    const RegisterRule* rule = registerRule(kind);
    if (!rule)
        return {false, file + " is not a register file.", false};
    // A race programme is refused while the distances register is empty.
    if (kind == ImportKind::RaceProgramme && !hasDistanceRows(place.database))
        return {false, noDistancesText, false};
    if (auto problem = missingFieldProblem(source, file, rule->fields))
        return {false, *problem, false};
    const bool atClub = place.level == race::Level::Club;
    const bool addsClubs = rule->addsClubs && !atClub;
    {
        // The block closes this table before `Targets` opens it again for the writing.
        const auto target = store::openedTable(place.database, rule->target);
        if (auto problem = rowsProblem(source, file, *target,
                                       [&](const store::Table& row) { return readFields(row, rule->fields); }))
            return {false, *problem, false};
    }

    RegisterImportOutcome outcome{true, rule->closing, false};
    std::string passedOver;
    {
        Targets t(place.database, *rule, addsClubs, file);
        for (source.first(); !source.eof(); source.next()) {
            std::vector<store::Value> key;
            for (const auto& k : rule->key)
                key.push_back(source.value(k));
            const std::string orgName = source.hasField("OrgName") ? source.asString("OrgName") : std::string();
            // A present row is kept or overwritten by its rule before the own-club test is
            // reached, so that test holds back new rows only.
            if (t.target->findKey(key)) {
                if (rule->present == PresentRow::Keep)
                    continue;
                t.target->edit();
            } else {
                // Set before the own-club test, so a new member of another club raises the panel
                // too, although its row is not added.
                if (kind == ImportKind::Members && atClub)
                    outcome.clubPanel = true;
                if (rule->ownClubOnlyAtClub && atClub && orgName != place.ownClub)
                    continue;
                if (kind == ImportKind::RaceProgramme) {
                    const std::string name = source.asString("RaceName");
                    // The lookup above needs both name and type to match, so a race can be new by
                    // its key and still be refused here. It is then passed over with its reason,
                    // and the rest of the file goes on.
                    if (auto refusal = registers::newRaceRefusal(*t.target, name, source.asString("RaceType"))) {
                        passedOver += "\n" + name + ": " + refusal->message;
                        continue;
                    }
                    registers::addRacePlacesRow(*t.places, name);
                    race::forgetKeptRaceFile(place.database, name);
                }
                // Only an added row brings its club along; overwriting a present row does not
                // touch `clubs`.
                t.target->append();
                if (addsClubs)
                    addClubOnce(*t.clubs, orgName);
            }
            writeFields(*t.target, readFields(source, rule->fields));
            t.target->post();
        }
        // Runs once, after the last row and before the commit, so that both steps belong to the
        // same unit as the members. The purge of members without a name goes ahead of the
        // completion of distance rows.
        if (kind == ImportKind::Members) {
            registers::BlankRowPurge(place.database, registers::membersTable, "MemberName");
            registers::DistanceRowCompletion(place.database);
        }
        t.commit();
    }
    // The merge still counts as done. Each race passed over stands on its own line below the
    // closing text, as its name, a colon and the reason.
    if (!passedOver.empty())
        outcome.message += "\n\nThese races were not added:" + passedOver;
    return outcome;
}

}
