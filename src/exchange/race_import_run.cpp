/*
 * Holds the steps that merge one source row into a race, and those that close the run. The checks
 * read the source's current row, ask a question unless a standing answer covers it, and then
 * change either the registers or the row about to be written. fill() puts that row into the race
 * file, and recompute() and markIfUndated() work on the race file's current row. Members carry the
 * replaced distance, the counts and the undated mark from step to step, until complete() brings
 * totals, date and positions up to date and commits.
 */
#include "race_import_run.h"

#include "import_velocity.h"
#include "race/failed_to_ring_out.h"
#include "race/positions.h"
#include "race_completion.h"
#include "registers/bird_registration.h"
#include "store/table.h"
#include "store/text_format.h"

#include <utility>

namespace exchange {

namespace {

bool earlier(registers::RaceRowLayout layout) { return layout == registers::RaceRowLayout::EarlierEdition; }

// Reads the race file's own field names, so it is given a row of the race, not a source row of the
// earlier layout.
std::string birdText(const store::Table& row)
{
    return row.asString("MemNo") + " " + row.asString("MemberName") + ": " + row.asString("Letters") + " "
        + row.asString("Year") + " " + row.asString("RingNo");
}

}

RaceImportRun::RaceImportRun(store::Table& source, registers::RaceRowLayout layout, const RaceImportPlace& place,
                             ImportChecks& checks, ImportAnswers& answers, ImportQuestions& questions)
    : m_source(source), m_layout(layout), m_place(place), m_settings(readImportSettings(place.database)),
      m_checks(checks), m_answers(answers), m_questions(questions), m_t(place.database, place.raceName)
{
}

// The order is that of the race file's key, and birdMayFly() also takes the parts out by position.
std::vector<store::Value> RaceImportRun::key() const
{
    const bool old = earlier(m_layout);
    return {m_source.asString(old ? "LidNo" : "MemNo"), m_source.asString("Letters"),
            m_source.asString(old ? "Jaar" : "Year"), m_source.asString("RingNo")};
}

bool RaceImportRun::checkMember(RaceRow& row, const store::Value& orgName, bool lastName)
{
    const ConflictMember club = memberOfRow(m_source, m_layout);
    // A hit also leaves the register on the member whose name is compared below.
    if (!m_t.members.findKey({club.memNo})) {
        if (!m_answers.allMembers())
            m_questions.missingMember(club);
        // The standing answer and the one just given are read the same way. Anything but Add
        // returns false with the register unchanged.
        if (m_answers.member() != MemberAnswer::Add)
            return false;
        addMember(club, orgName, lastName);
        return true;
    }
    const std::string registered = m_t.members.asString("MemberName");
    if (registered == club.memberName)
        return true;
    if (!m_answers.allNames())
        m_questions.differingName(club, {club.memNo, registered, 0});
    if (m_answers.name() == NameAnswer::TakeClubName) {
        // The member is found again so that the edit does not depend on the cursor having stayed
        // put while the question was open.
        m_t.members.findKey({club.memNo});
        m_t.members.edit();
        m_t.members.setString("MemberName", club.memberName);
        m_t.members.post();
    } else {
        // The register wins: it stays as it is, and the race row takes its spelling of the name.
        row["MemberName"] = registered;
    }
    return true;
}

void RaceImportRun::addMember(const ConflictMember& member, const store::Value& orgName, bool lastName)
{
    m_t.members.append();
    m_t.members.setString("MemNo", member.memNo);
    m_t.members.setString("MemberName", member.memberName);
    if (lastName)
        m_t.members.setString("MemberLastName", member.memberName);
    m_t.members.setValue("OrgName", orgName);
    m_t.members.post();
    for (m_t.stations.first(); !m_t.stations.eof(); m_t.stations.next()) {
        const std::string station = m_t.stations.asString("RaceName");
        // A distance already held for this member and station is kept, and no second row is
        // appended for the pair.
        if (m_t.distances.findKey({member.memNo, station}))
            continue;
        m_t.distances.append();
        m_t.distances.setString("MemNo", member.memNo);
        m_t.distances.setString("RaceName", station);
        m_t.distances.setString("MemberName", member.memberName);
        m_t.distances.setValue("OrgName", orgName);
        m_t.distances.setFloat("Distance", member.distance);
        m_t.distances.post();
    }
}

// True only when the row takes the register's distance and so needs a new velocity. With 250.5 in
// the file and 251 in the register, TakeFedDistance puts 251 in the row and keeps 250.5 for
// recompute(); any other answer writes 250.5 to the register and returns false, as the row's own
// distance did not change.
bool RaceImportRun::checkDistance(RaceRow& row)
{
    const ConflictMember club = memberOfRow(m_source, m_layout);
    // Cleared before any return, so a distance kept for an earlier row cannot be put back into
    // this one.
    m_importedDistance.reset();
    if (!m_t.distances.findKey({club.memNo, m_place.racePoint}))
        return false;
    const double registered = m_t.distances.asFloat("Distance");
    if (registered == club.distance)
        return false;
    if (!m_answers.allDistances()) {
        // The register's name is shown when the member is there, the file's name otherwise. This
        // lookup moves only the members table, not the distances.
        const std::string name =
            m_t.members.findKey({club.memNo}) ? m_t.members.asString("MemberName") : club.memberName;
        m_questions.differingDistance(club, {club.memNo, name, registered});
    }
    if (m_answers.distance() == DistanceAnswer::TakeFedDistance) {
        row["Distance"] = registered;
        m_importedDistance = club.distance;
        return true;
    }
    m_t.distances.findKey({club.memNo, m_place.racePoint});
    m_t.distances.edit();
    m_t.distances.setFloat("Distance", club.distance);
    m_t.distances.post();
    return false;
}

bool RaceImportRun::birdMayFly()
{
    if (!m_checks.bird)
        return true;
    const auto k = key();
    // std::get throws unless each part holds a string, so key() must go on giving four strings.
    const registers::BirdKey bird{std::get<std::string>(k[0]), std::get<std::string>(k[1]),
                                  std::get<std::string>(k[2]), std::get<std::string>(k[3])};
    if (registers::mayFly(m_settings.regOption, m_t.birds, bird))
        return true;
    m_questions.unregisteredBird(registers::warnedBirdOfRow(m_source, m_layout));
    // The race may already hold this bird, so passing over the source row would not be enough to
    // leave it out. The count goes up whether or not such a row was there.
    if (m_t.race.findKey(k))
        m_t.race.deleteRow();
    ++m_birdsRemoved;
    return false;
}

void RaceImportRun::fill(const RaceRow& row)
{
    // A bird already in the race is updated, not doubled, and fields absent from the given row
    // keep their values. The record is left unposted here, in edit or append state.
    if (m_t.race.findKey(key()))
        m_t.race.edit();
    else
        m_t.race.append();
    for (const auto& [field, value] : row)
        m_t.race.setValue(field, value);
}

void RaceImportRun::recompute()
{
    // Taken and cleared in one step, so the kept distance serves this row alone, whichever way the
    // method ends.
    const std::optional<double> imported = std::exchange(m_importedDistance, std::nullopt);
    if (recomputeVelocity(m_t.race, m_settings))
        return;
    m_noFlyingTime.push_back(birdText(m_t.race));
    // The old velocity stays, so the file's distance goes back with it; otherwise the row would
    // pair the register's distance with a velocity that was not worked out from it.
    if (imported) {
        m_t.race.edit();
        m_t.race.setFloat("Distance", *imported);
        m_t.race.post();
    }
}

void RaceImportRun::markIfUndated()
{
    if (!isUndated(m_t.race.asDateTime("ReleaseDate")))
        return;
    // One undated row is enough to set the mark, and later dated rows do not clear it. The two
    // texts are those of the latest undated row.
    m_outcome.undated = true;
    m_outcome.undatedDate = store::formatDate(m_t.race.asDateTime("ReleaseDate"));
    m_outcome.undatedTime = store::formatTime(m_t.race.asDateTime("ReleaseTime"));
}

RaceImportOutcome RaceImportRun::aborted()
{
    m_checks.distance = m_checks.bird = m_checks.variation = m_checks.dark = false;
    // Nothing is committed on this path.
    return refusedOutcome(abortedText);
}

RaceImportOutcome RaceImportRun::complete()
{
    // Other clubs' rows go first, so that the date and positions below are taken from the rows
    // that stay.
    const std::int64_t dropped =
        m_place.level == race::Level::Club ? dropOtherClubs(m_t.race, m_settings.orgName) : 0;
    writeProgrammeTotals(m_t.race, m_t.programme, m_place.raceName, m_place.level);
    // Once an undated row was seen, the programme's date is left alone and not taken from the
    // race's rows.
    if (!m_outcome.undated)
        dateFromRows(m_t.race, m_t.programme, m_place.raceName);
    // Inside the unit: after a kill the rows are there with their positions or not at all.
    race::renumberPositions(m_place.database, m_place.raceName, race::Numbering::Position);
    m_t.commit();
    // Set only after the commit has returned, so an exception on the way cannot leave the run
    // marked as merged.
    m_outcome.merged = true;
    m_outcome.message = passedOverText(dropped);
    return m_outcome;
}

// Each part appears only when it has something to tell, so an import that passed nothing over
// gives an empty text.
std::string RaceImportRun::passedOverText(std::int64_t dropped) const
{
    std::string text;
    if (dropped > 0)
        text += std::to_string(dropped) + " rows of clubs other than \"" + m_settings.orgName
            + "\" were left out of the race.\n";
    if (m_birdsRemoved > 0)
        text += std::to_string(m_birdsRemoved) + " birds not on the Bird Register were left out of the race.\n";
    if (!m_noFlyingTime.empty()) {
        text += "These birds have no flying time to work a velocity out from and keep the one they had:\n";
        for (const auto& bird : m_noFlyingTime)
            text += bird + "\n";
    }
    return text;
}

}
