/*
 * Turns a choice of packaged competition into a register row and tells the window how to go on.
 * Each maker first settles whether there is a usable name, then writes the row, and then fills a
 * PackageStep: a message means refusal, otherwise the scheme's name is set and the calculate flag
 * says whether a run follows. No points are worked out here. The Saplo scheme also prepares
 * nominations, so it alone wraps its writes in a job unit.
 */
#include "packaged_competitions.h"

#include "scheme_names.h"
#include "store/append_rows.h"
#include "store/job_unit.h"
#include "store/table.h"

namespace schemes {

namespace {

void writePackage(const std::string& database, const std::string& name, const store::FieldValues& values)
{
    // An edit that reports failure is taken to mean there is no row yet: the row is added and the
    // same edit is made again to fill it.
    if (!editSchemeRow(database, name, values)) {
        addSchemeRow(database, name);
        editSchemeRow(database, name, values);
    }
}

}

std::optional<std::string> acceptPackageName(const std::string& database, const std::string& text)
{
    const std::string name = typedSchemeName(text);
    // An empty name returns the same as a successful one, so a caller cannot tell from the result
    // whether a row was made.
    if (name.empty())
        return std::nullopt;
    if (auto refusal = nameRefusal(database, name))
        return refusal;
    addSchemeRow(database, name);
    return std::nullopt;
}

std::optional<std::string> interClubRefusal(const std::string& name)
{
    if (typedSchemeName(name).empty())
        return std::string(interClubNameText);
    return std::nullopt;
}

PackageStep interClubCompetition(const std::string& database, const std::string& name, Award award)
{
    PackageStep step;
    step.message = interClubRefusal(name);
    if (step.message)
        return step;
    // The calculate flag stays false, unlike for the other packages, because the places are still
    // to be chosen.
    writePackage(database, name, {{"Award", textOf(awards, award)}});
    step.scheme = name;
    return step;
}

const char* saploNominationLevel(race::Level level)
{
    switch (level) {
    case race::Level::Club: return "Fed";
    case race::Level::Division: return "Division/Group";
    case race::Level::Federation: return "Federation/Union";
    case race::Level::Combine: return "Fed/Union Combine";
    }
    // Reached only for a value outside the four levels.
    return "";
}

std::string saploSchemeJob(const std::string& name) { return "Saplo rating scheme " + name; }

PackageStep saploScheme(const std::string& database, const std::string& name, race::Level level)
{
    PackageStep step;
    // The name is checked before any table is opened or the job begins, so a refusal leaves
    // nothing to undo.
    if (typedSchemeName(name).empty()) {
        step.message = saploNameText;
        return step;
    }
    store::Table races(database, "RaceMap1");
    races.open();
    store::Table nominations(database, "Nominations");
    nominations.open();
    // The scheme's row and its races' nominations together: the rating reads both.
    store::JobUnit job(database, saploSchemeJob(name));
    job.joinLast(nominations);
    writePackage(database, name, {{"Bird", "3"}, {"Award", "Saplo"}});
    // A second Saplo scheme finds the rows of the first and leaves them.
    for (races.first(); !races.eof(); races.next()) {
        const std::string race = races.asString("RaceName");
        // The lookup uses the race with an empty nomination name, so rows with a nomination name
        // do not stop the general one from being added.
        if (!nominations.findKey({race, std::string()}))
            store::appendRows(nominations,
                              {{{"RaceName", race}, {"NomName", ""}, {"NomsLevel", saploNominationLevel(level)}}});
    }
    // The run is requested only after the commit, when the scheme row and all the nominations are
    // in place.
    job.commit();
    step.scheme = name;
    step.calculate = true;
    return step;
}

PackageStep uprCompetition(const std::string& database, const std::string& name, Award award)
{
    PackageStep step;
    if (typedSchemeName(name).empty()) {
        step.message = uprCompetitionNameText;
        return step;
    }
    writePackage(database, name, {{"Award", textOf(awards, award)}});
    step.scheme = name;
    step.calculate = true;
    return step;
}

PackageStep effectAwards(const std::string& database, const std::string& packageName, const std::string& typed)
{
    PackageStep step;
    if (!schemeExists(database, packageName)) {
        const std::string name = typedSchemeName(typed);
        // The typed competition's row is renamed, not copied: afterwards it is found only under
        // the package's name and keeps its other fields. With no typed name, or when the edit
        // fails, a new row is added instead.
        if (name.empty() || !editSchemeRow(database, name, {{"SchemeName", packageName}}))
            addSchemeRow(database, packageName);
    }
    step.scheme = packageName;
    step.calculate = true;
    return step;
}

}
