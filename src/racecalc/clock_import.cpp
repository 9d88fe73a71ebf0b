#include "clock_import.h"

#include "clock_import_source.h"
#include "clock_import_tables.h"
#include "clocked_bird.h"
#include "entry_conversions.h"

#include "clocks/clock_table_writer.h"
#include "race/positions.h"
#include "race/race_file.h"
#include "race/race_file_name.h"
#include "race/race_rows.h"
#include "race/sec_frac.h"
#include "race/velocity.h"
#include "store/errors.h"
#include "store/job_unit.h"
#include "store/table.h"
#include "store/text_format.h"

#include <cmath>
#include <map>
#include <memory>
#include <set>

namespace racecalc {

namespace {

constexpr double secondsPerDay = 24 * 60 * 60;

// Tells the entry the import is over however the walk ends.
class ImportEnds {
public:
    explicit ImportEnds(ClockImportEntry& entry) : m_entry(entry) {}
    ~ImportEnds()
    {
        try {
            m_entry.importEnded();
        } catch (...) {
        }
    }
    ImportEnds(const ImportEnds&) = delete;
    ImportEnds& operator=(const ImportEnds&) = delete;

private:
    ClockImportEntry& m_entry;
};

// One clock row as the import reads it.
struct ClockRow {
    ListedBird bird;
    std::optional<int> clockSeconds;   // time of day; nothing when the clock gave none
    std::string secFrac;               // `NationalNom`
    std::int64_t shipped = 0;          // `VarTime`, 0 when empty

    registers::BirdKey key() const { return bird.key(); }
};

ClockRow readClockRow(const store::Table& clocks, const std::string& memberName)
{
    ClockRow row;
    row.bird = {clocks.asString("MemNo"),   memberName,
                clocks.asString("RingNo"),  clocks.asString("Letters"),
                clocks.asString("Year"),    clocks.asString("BirdColour"),
                clocks.asString("BirdSex")};
    if (!clocks.isNull("BirdClockTime")) {
        const double time = clocks.asDateTime("BirdClockTime");
        row.clockSeconds = static_cast<int>(std::lround((time - std::floor(time)) * secondsPerDay)) % 86400;
    }
    row.secFrac = clocks.asString("NationalNom");
    row.shipped = clocks.isNull("VarTime") ? 0 : clocks.asInteger("VarTime");
    return row;
}

// The release date of a clock detail, for a bird whose own detail gives none:
// nothing when it gives none either (its year reads 1899).
std::optional<double> releaseDate(const race::ClockDetailValues& detail)
{
    const double* release = std::get_if<double>(&detail.release);
    if (!release || store::decodeDateTime(*release).year == 1899)
        return std::nullopt;
    return std::floor(*release);
}

// What a group writes under: its member, race and distance, looked up once.
struct Group {
    MemberDetails member;
    std::string raceName;
    ProgrammeRow race;
    double distance = 0;
    RaceClockDetails clockDetails;
    bool basketed = false;
};

class ClockWalk {
public:
    ClockWalk(const ClockImportRequest& request, long long variation, ClockImportEntry& entry,
              ClockImportOutcome& out)
        : m_request(request), m_variation(variation), m_entry(entry), m_out(out), m_tables(request.database)
    {
    }

    void run(store::Table& clocks)
    {
        const std::string mostWritten = openRaceFiles(clocks);
        // Every table is open and every race file there before the unit begins: a
        // file made inside it would outlive a kill without its table.
        store::JobUnit job(m_request.database, clockImportJob);
        if (!mostWritten.empty())
            job.joinLast(*m_raceFiles.at(mostWritten));
        for (clocks.first(); !clocks.eof();) {
            const std::string memNo = clocks.asString("MemNo");
            const std::string raceName = clocks.asString("RaceName");
            const auto inGroup = [&] {
                return !clocks.eof() && clocks.asString("MemNo") == memNo && clocks.asString("RaceName") == raceName;
            };
            if (auto group = openGroup(memNo, raceName))
                importGroup(*group, clocks, inGroup);
            else
                passOverGroup(clocks, inGroup);
        }
        for (const std::string& raceName : m_touched)
            race::renumberPositions(m_request.database, raceName, race::Numbering::Position);
        job.commit();

        // What the scratch tables hold after the walk, written once and outside the
        // unit: every opening clears them, so a kill loses nothing of the import.
        m_tables.writeClockTimes();
        if (!m_out.lastRace.empty()) {
            m_tables.writeMemberBirds(m_lastGroupBirds);
            m_entry.memberBirdsChanged(m_tables.copyPositions(m_out.lastRace, m_last));
            m_entry.showRaceFile(m_out.lastRace);
        }
    }

private:
    template <class InGroup>
    void passOverGroup(store::Table& clocks, const InGroup& inGroup)
    {
        for (; inGroup(); clocks.next())
            ++m_passedGroup.birds;
        m_out.report.groups.push_back(m_passedGroup);
    }

    // Why the group cannot be imported: its member, its race or a race-file name
    // is not there to write under; nothing when it can.
    std::optional<PassedGroup> passedOver(const std::string& memNo, const std::string& raceName)
    {
        if (!m_tables.member(memNo))
            return PassedGroup{memNo, raceName, 0, PassedGroup::Why::UnknownMember, {}};
        if (!programmeRow(raceName))
            return PassedGroup{memNo, raceName, 0, PassedGroup::Why::UnknownRace, {}};
        if (auto problem = race::raceFileNameProblem(raceName))
            return PassedGroup{memNo, raceName, 0, PassedGroup::Why::RaceNameRefused, *problem};
        return std::nullopt;
    }

    // The group's member, race and distance; nothing (and `m_passedGroup` says
    // why) when it cannot be imported.
    std::optional<Group> openGroup(const std::string& memNo, const std::string& raceName)
    {
        if (auto passed = passedOver(memNo, raceName)) {
            m_passedGroup = std::move(*passed);
            return std::nullopt;
        }
        const MemberDetails member = *m_tables.member(memNo);
        const ProgrammeRow& race = *programmeRow(raceName);
        Group group{member, raceName, race, 0, m_tables.clockDetails(raceName), basketed(raceName)};
        if (const auto distance = m_tables.distance(memNo, race.station); distance && *distance != 0)
            group.distance = *distance;
        else
            m_out.report.withoutDistance.push_back({memNo, raceName});
        return group;
    }

    // Makes the race file of every race a group will be imported into, as picking
    // the race in the window makes it, and opens them all; returns the race with
    // the most clock rows, whose file the import writes most.
    std::string openRaceFiles(store::Table& clocks)
    {
        std::map<std::string, std::int64_t> rows;
        std::string memNo, raceName;
        bool importable = false, first = true;
        for (clocks.first(); !clocks.eof(); clocks.next()) {
            if (first || clocks.asString("MemNo") != memNo || clocks.asString("RaceName") != raceName) {
                first = false;
                memNo = clocks.asString("MemNo");
                raceName = clocks.asString("RaceName");
                importable = !passedOver(memNo, raceName);
            }
            if (importable)
                ++rows[raceName];
        }
        std::string most;
        for (const auto& [name, count] : rows) {
            race::createRaceFile(m_request.database, name, m_request.level);
            auto opened = std::make_unique<store::Table>(m_request.database, name);
            opened->open();
            m_raceFiles[name] = std::move(opened);
            if (most.empty() || count > rows[most])
                most = name;
        }
        return most;
    }

    template <class InGroup>
    void importGroup(const Group& group, store::Table& clocks, const InGroup& inGroup)
    {
        m_touched.insert(group.raceName);
        m_entry.showMember(group.member);
        m_entry.showDistance(store::formatFloat(group.distance));
        store::Table& raceFile = *m_raceFiles.at(group.raceName);
        m_entry.showRaceFile(group.raceName);
        m_entry.showRaceDetails(group.race);
        m_lastGroupBirds.clear();

        std::optional<registers::BirdKey> last;
        std::int64_t imported = 0;
        for (; inGroup(); clocks.next()) {
            const ClockRow row = readClockRow(clocks, group.member.name);
            if (importBird(group, row, raceFile)) {
                last = row.key();
                ++imported;
            }
        }
        m_out.report.imported += imported;
        m_out.lastRace = group.raceName;
        m_last = last;
    }

    // True when the bird was written; otherwise the report says why not.
    bool importBird(const Group& group, const ClockRow& row, store::Table& raceFile)
    {
        const store::TimeTexts time =
            store::timeTexts(row.clockSeconds ? *row.clockSeconds / secondsPerDay : 0.0);
        const std::string secFrac = race::normalisedSecFrac(row.secFrac);
        m_entry.showBird({row.bird.ringNo, row.bird.letters, row.bird.year, row.bird.colour, row.bird.sex, time.hours,
                          time.minutes, time.seconds, secFrac, std::to_string(row.shipped)});

        const auto passOver = [&](PassedBird::Why why, std::string detail = {}) {
            m_out.report.birds.push_back(
                {row.bird.memNo, group.raceName, row.bird.letters, row.bird.year, row.bird.ringNo, why,
                 std::move(detail)});
            return false;
        };
        if (!m_tables.mayFly(row.key())) {
            m_entry.warnUnregistered();
            return passOver(PassedBird::Why::NotRegistered);
        }
        if (!row.clockSeconds)
            return passOver(PassedBird::Why::NoClockTime);
        std::optional<race::ClockDetailKey> key;
        if (group.clockDetails.count == 1)
            key = ClockDetailInUse::of(*group.clockDetails.first).key(group.raceName);
        else
            key = m_entry.chooseClockDetail(group.raceName);
        if (!key || key->race != group.raceName)
            return passOver(PassedBird::Why::NoClockDetail);
        std::optional<race::ClockDetailValues> detail = m_tables.findClockDetail(*key);
        if (!detail)
            return passOver(PassedBird::Why::NoClockDetail);
        if (m_shownDetail != key) {   // the same detail as a rule for a whole race
            m_shownDetail = key;
            m_shownTexts = clockChoiceTexts(*key);
        }
        m_entry.showClockDetail(m_shownTexts);

        const double clockTime = *row.clockSeconds / secondsPerDay;
        const race::VelocityInputs in =
            clockedVelocityInputs(*detail, clockTime, m_variation, group.distance, m_tables.settings(), secFrac);
        const race::VelocityOutcome v = race::velocity(in);
        if (!v.velocity)
            return passOver(PassedBird::Why::NoVelocity, race::noVelocityText(v.reason));

        const race::ClockDetailValues clocked = withBirdClockTime(*detail, clockTime);
        m_tables.noteClockTime(*key, clocked);
        const std::string velocity = store::formatFloat(*v.velocity);
        m_entry.showVelocity(velocity);
        m_lastGroupBirds.push_back({row.bird, {time.hours, time.minutes, time.seconds, m_variation, velocity, {}}});

        race::ClockedBird bird = clockedBirdOf(row.bird, group.member.group, group.distance, row.shipped,
                                               m_tables.settings().province);
        bird.velocity = *v.velocity;
        bird.clockVar = m_variation;
        bird.secFrac = secFrac;
        bird.clock = clocked;
        if (group.clockDetails.first)
            bird.raceReleaseDate = releaseDate(*group.clockDetails.first);
        const race::LevelValues names{group.member.club, m_tables.settings().orgName, group.race.counts.members,
                                      group.race.counts.pigeons};
        race::writeClockedBird(raceFile, race::RowWriter::ClockImport, m_request.level, bird, names);

        m_tables.keepBird(row.bird, group.basketed);
        return true;
    }

    // What the walk reads of a race is read once. Its race file stays open for the
    // whole walk, opened before the unit: groups of one race come between those of
    // others.
    const std::optional<ProgrammeRow>& programmeRow(const std::string& raceName)
    {
        const auto known = m_programme.find(raceName);
        if (known != m_programme.end())
            return known->second;
        return m_programme[raceName] = readProgrammeRow(m_request.database, raceName);
    }

    bool basketed(const std::string& raceName)
    {
        const auto known = m_basketed.find(raceName);
        if (known != m_basketed.end())
            return known->second;
        return m_basketed[raceName] = raceIsBasketed(m_request.database, raceName);
    }

    const ClockImportRequest& m_request;
    long long m_variation;
    ClockImportEntry& m_entry;
    ClockImportOutcome& m_out;
    ClockImportTables m_tables;
    std::set<std::string> m_touched;   // races renumbered once, at the end
    PassedGroup m_passedGroup;
    std::optional<registers::BirdKey> m_last;
    std::optional<race::ClockDetailKey> m_shownDetail;   // and its texts, made once
    ClockChoiceTexts m_shownTexts;
    MemberBirdLines m_lastGroupBirds;   // the member's birds of the group, as `RaceTemp2` takes them
    std::map<std::string, std::optional<ProgrammeRow>> m_programme;
    std::map<std::string, bool> m_basketed;
    std::map<std::string, std::unique_ptr<store::Table>> m_raceFiles;
};

}

ClockImportOutcome importClocks(const ClockImportRequest& request, ClockImportEntry& entry)
{
    ClockImportOutcome out;
    if (!importsClocks(request.mode))
        return out;
    out.ran = true;
    const ImportEnds ends(entry);

    const Reading variation = readWholeNumber(request.variation);
    if (!variation.value) {
        out.refusal = variation.message;
        return out;
    }
    std::string source = request.database;
    if (request.mode == ClockImportMode::OtherFolder) {
        if (!registerOtherSource(request.otherFolder)) {
            out.refusal = errorCreatingAlias;
            return out;
        }
        source = otherSourceAlias;
    }
    store::Table clocks(source, clocks::clockTable);
    try {
        clocks.setIndexName(clocks::clockWalkIndex);
        clocks.open();
    } catch (const store::EngineError& e) {
        out.refusal = e.what();
        return out;
    }
    ClockWalk walk(request, static_cast<long long>(*variation.value), entry, out);
    walk.run(clocks);
    return out;
}

}
