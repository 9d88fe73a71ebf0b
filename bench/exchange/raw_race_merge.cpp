/*
 * Merges the bird rows of another race file into the open race file, either from a SQLite file or
 * from an earlier-edition dBASE file. Both ways read and check the source in memory, open a write
 * transaction on seven files, test each row against the registers, write it by its key, and finish
 * with the race's totals, date and positions. A row that fails a register test rolls all seven
 * files back and gives -1. The statements are prepared once in the constructor and shared by the
 * methods, so a select must be reset before its file is committed.
 */
#include "raw_race_merge.h"

#include "raw_file.h"
#include "raw_source.h"

#include "catalogue/race_file.h"
#include "exchange/race_completion.h"
#include "race/failed_to_ring_out.h"
#include "race/nomination_level.h"
#include "race/nomination_string.h"
#include "registers/bird_registration.h"
#include "store/text_format.h"
#include "store/value.h"

#include <shapefil.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <variant>

namespace bench {

namespace {

// Rows hold these four values at positions 0 to 3. The look-ups in the race file and the bird
// register bind them in this order, so a change here must also be made where rows are filled by
// number.
const std::vector<std::string> keyFields{"MemNo", "Letters", "Year", "RingNo"};
constexpr std::size_t kKey = 4;

std::string textOf(const store::Value& v) { return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : ""; }

// A whole number and a real one compare alike through this. An empty or text value counts as 0, so
// a row without a velocity looks the same as one with velocity 0.
double realOf(const store::Value& v)
{
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return static_cast<double>(*i);
    return 0;
}

// What an earlier-edition bird row writes after its key, in this order.
const char* const earlierRowFields[] = {
    "Velocity",  "ClubName",    "MemberName", "Distance",     "ClockVar",          "Position",
    "ClubMembers", "ClubPigeons", "ClubEfficient", "CatagoryA", "CatagoryB",        "Province",
    "VarLimit",  "DivName",     "OrgName",    "DivNom",       "StartClockDateTime", "EndClockDateTime",
    "BirdClockTime", "BirdClockDate", "BirdClockDateTime", "ReleaseDateTime", "ReleaseTime", "ReleaseDate",
    "NightTimeN"};
// Positions in an earlier-edition row: the four key values, then `earlierRowFields` in the same
// order. Starting at 4 with 25 fields makes `EColumns` 29. A field added to one list must be added
// at the same place in the other, or values land in the wrong columns.
enum EarlierColumn {
    EVelocity = 4, EClubName, EMemberName, EDistance, EClockVar, EPosition, EClubMembers, EClubPigeons,
    EClubEfficient, ECatagoryA, ECatagoryB, EProvince, EVarLimit, EDivName, EOrgName, EDivNom, EStartClock,
    EEndClock, EBirdClockTime, EBirdClockDate, EBirdClockDateTime, EReleaseDateTime, EReleaseTime, EReleaseDate,
    ENightTimeN, EColumns
};

struct DbfCloser {
    void operator()(DBFInfo* h) const { DBFClose(h); }
};

// A null pointer or a text of blanks gives an empty string. For "  A1 " the first and last other
// characters are at 2 and 3, so two characters are kept.
std::string trimmed(const char* text)
{
    std::string s(text ? text : "");
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A clock row of an earlier-edition file, its times of day worked out.
struct Clock {
    // `wed4` is what a bird row's clock code is matched against. The two day numbers are 0 when
    // blank, and the four times are fractions of a day that can be added to a date.
    std::string wed4;
    std::int64_t enddag = 0, klokdag = 0;
    double start = 0, stop = 0, release = 0, night = 0;
};

// The time of day of an hour and a minute text; nothing when it is none.
std::optional<double> timeOf(const std::string& hour, const std::string& minute)
{
    // One whole day is 1.0, so a result of 1.0 or more is no time of day and is refused like a
    // text that cannot be read.
    const auto t = store::parseTime(hour + ":" + minute + ":00");
    if (!t || *t >= 1.0)
        return std::nullopt;
    return t;
}

// A bird row's clock values from a matching clock row; `day` is its `Datum`.
void applyClock(Values& row, const Clock& c, double day, double bird)
{
    // With `enddag` 4 the start falls three days before `day` and the end one day after it; with 2
    // they fall on the day before and on `day` itself. Outside 2 to 5 both columns are left as
    // they were, and the test also keeps the table index within 0 to 3.
    if (c.enddag >= 2 && c.enddag <= 5) {
        static constexpr double stopDays[] = {0, 0, 1, 2};
        row[EStartClock] = day - static_cast<double>(c.enddag - 1) + c.start;
        row[EEndClock] = day + stopDays[c.enddag - 2] + c.stop;
        // At 5 the bird's time is set even if `klokdag` is out of range and the block below is
        // skipped.
        if (c.enddag == 5)
            row[EBirdClockTime] = bird;
    }
    // Values 2 and 3 put the bird's clocking on `day`, 4 one day later and 5 two days later.
    if (c.klokdag >= 2 && c.klokdag <= 5) {
        static constexpr double clockDays[] = {0, 0, 1, 2};
        const double date = day + clockDays[c.klokdag - 2];
        row[EBirdClockDate] = date;
        row[EBirdClockDateTime] = date + bird;
        row[EBirdClockTime] = bird;
    }
    row[EReleaseDateTime] = day + c.release;
    row[EReleaseTime] = c.release;
    row[EReleaseDate] = day;
    row[ENightTimeN] = store::formatTime(c.night);
}

}

RawRaceMerge::RawRaceMerge(const std::string& folder, const std::string& raceName, const std::string& racePoint,
                           const store::TableDef& race)
    : m_raceName(raceName), m_racePoint(racePoint), m_race(race)
{
    // The key first, so that readAll orders the source by it; `NightTime` is the
    // race entry's own.
    m_fields = keyFields;
    // What is left follows the key in the order of the race definition. allFit, the statements and
    // the rows all use this one list, so positions agree among them.
    for (const auto& field : race.fields)
        if (field.name != "NightTime" && std::find(keyFields.begin(), keyFields.end(), field.name) == keyFields.end())
            m_fields.push_back(field.name);
    const auto file = [&](const char* table) { return std::make_unique<RawFile>(folder + "/" + table + ".sqlite"); };
    m_raceFile = std::make_unique<RawFile>(folder + "/" + raceName + ".sqlite");
    m_programme = file("RaceMap1");
    m_nominations = file("Nominations");
    m_members = file("MembersList1");
    m_distances = file("DistanceRecord");
    m_birds = file("BirdRegister");
    m_clubs = file("Clubs");
    m_fixList = file("FixList");
    // On the race file's own connection: the numbering commits with the merge, as
    // the import renumbers inside its unit.
    m_positions = std::make_unique<RawPositions>(m_raceFile->db(), "data");

    // The vector owns the statements and the members hold plain pointers to them. Each statement
    // is a separate heap object, so the pointers stay good while the vector grows.
    const auto prepare = [&](RawFile& f, const std::string& sql) {
        m_statements.push_back(std::make_unique<Statement>(f.db(), sql));
        return m_statements.back().get();
    };
    m_findClub = prepare(*m_clubs, "SELECT 1 FROM data WHERE \"OrgName\" = ?");
    m_findMember = prepare(*m_members, "SELECT \"MemberName\", \"OrgName\" FROM data WHERE \"MemNo\" = ?");
    m_findDistance =
        prepare(*m_distances, "SELECT \"Distance\" FROM data WHERE \"MemNo\" = ? AND \"RaceName\" = ?");
    m_findBird = prepare(*m_birds, "SELECT 1 FROM data" + keyWhere(keyFields, kKey));
    m_findNomination =
        prepare(*m_nominations, "SELECT rowid FROM data WHERE \"RaceName\" = ? AND \"NomName\" = ?");
    m_updateNomination =
        prepare(*m_nominations, "UPDATE data SET \"NomsLevel\" = ?, \"NomsType\" = ? WHERE rowid = ?");
    m_addNomination = prepare(*m_nominations,
                              "INSERT INTO data (\"RaceName\", \"NomName\", \"NomsLevel\", \"NomsType\") "
                              "VALUES (?, ?, ?, ?)");
    m_findRow = prepare(*m_raceFile, "SELECT rowid FROM data" + keyWhere(keyFields, kKey));
    // Sets the fields after the key and takes the rowid as the last parameter, the order in which
    // writeRow passes its values.
    std::string sets;
    for (std::size_t i = kKey; i < m_fields.size(); ++i)
        sets += (sets.empty() ? "" : ", ") + quoted(m_fields[i]) + " = ?";
    m_updateRow = prepare(*m_raceFile, "UPDATE data SET " + sets + " WHERE rowid = ?");
    m_addRow = prepare(*m_raceFile,
                       "INSERT INTO data (" + fieldList(m_fields) + ") VALUES (" + marks(m_fields.size()) + ")");
    m_firstRow = prepare(*m_raceFile, "SELECT \"ReleaseDate\" FROM data ORDER BY " + fieldList(keyFields) + " LIMIT 1");
    const catalogue::RaceIndexNames names = catalogue::raceIndexNames(raceName);
    // INDEXED BY makes SQLite fail at this point if the index is missing, rather than fall back on
    // a sort. Within a club the fastest row comes first and the slowest last, which decides the
    // row completeRace counts.
    m_clubTotals = prepare(*m_raceFile, "SELECT \"ClubName\", \"ClubMembers\", \"ClubPigeons\" FROM data INDEXED BY "
                                            + quoted(names.club) + " ORDER BY \"ClubName\" DESC, \"Velocity\" DESC");
    m_slowestRow = prepare(*m_raceFile, "SELECT \"ReleaseDate\" FROM data INDEXED BY " + quoted(names.velocity)
                                            + " ORDER BY \"Velocity\" LIMIT 1");
    m_setRaceDate = prepare(*m_programme, "UPDATE data SET \"RaceDate\" = ? WHERE \"RaceName\" = ?");
    m_raceDate = prepare(*m_programme, "SELECT \"RaceDate\" FROM data WHERE \"RaceName\" = ?");
    m_setTotals = prepare(*m_programme, "UPDATE data SET \"Members\" = ?, \"Pigeons\" = ? WHERE \"RaceName\" = ?");

    m_earlierFields = keyFields;
    for (const char* field : earlierRowFields)
        m_earlierFields.push_back(field);
    std::string earlierSets;
    for (std::size_t i = kKey; i < m_earlierFields.size(); ++i)
        earlierSets += (earlierSets.empty() ? "" : ", ") + quoted(m_earlierFields[i]) + " = ?";
    // The same pair of statements as for a current file, but over the shorter earlier-edition
    // list. Columns outside that list keep their values when a row is updated.
    m_updateEarlier = prepare(*m_raceFile, "UPDATE data SET " + earlierSets + " WHERE rowid = ?");
    m_addEarlier = prepare(*m_raceFile, "INSERT INTO data (" + fieldList(m_earlierFields) + ") VALUES ("
                                            + marks(m_earlierFields.size()) + ")");
}

RawRaceMerge::~RawRaceMerge() = default;

RawRaceMerge::Settings RawRaceMerge::settings()
{
    // Only the first row counts; an empty table leaves the defaults of `Settings`. This file is
    // just read, so it is not among those that begin locks.
    Statement st(m_fixList->db(), "SELECT \"OrgName\", \"RegOption\", \"VarLimit\", \"Province\" FROM data LIMIT 1");
    Settings s;
    if (st.row()) {
        s.orgName = st.text(0);
        s.regOption = st.text(1);
        s.varLimit = st.real(2);
        s.province = st.text(3);
    }
    return s;
}

// Splits the text into names with codes for the division level and updates or adds one nomination
// for each name of this race. Called after begin, so a later refusal takes these rows back as
// well.
void RawRaceMerge::writeNominations(const std::string& text)
{
    const int digit = race::organisationNominationLevel(race::levelCode(race::Level::Division));
    const race::NominationLevel* level = race::nominationLevelByDigit(digit);
    for (const auto& entry : race::splitNominationString(text, digit)) {
        if (entry.name.empty())
            continue;
        // Only a single-character code counts: "2" picks the second type, at index 1. "12", an
        // empty code or a character outside the range leaves the type empty, and the nomination is
        // still written.
        const int code = entry.code.size() == 1 ? entry.code[0] - '0' : 0;
        const store::Value type = code >= 1 && code <= static_cast<int>(race::kNominationTypes.size())
            ? store::Value{std::string(race::kNominationTypes[static_cast<std::size_t>(code - 1)])}
            : store::Value{};
        const std::string levelText(level->text);
        if (m_findNomination->query({m_raceName, entry.name})) {
            const std::int64_t rowid = m_findNomination->integer(0);
            // The rowid is read before the reset, which ends the select before the same table is
            // updated.
            m_findNomination->reset();
            m_updateNomination->query({levelText, type, rowid});
        } else {
            m_addNomination->query({m_raceName, entry.name, levelText, type});
        }
    }
}

void RawRaceMerge::completeRace(bool anyUndated)
{
    // Each club counted once, by its last row in club order that has birds.
    struct Totals {
        std::string club;
        std::int64_t members = 0, pigeons = 0;
    };
    std::vector<Totals> clubs;
    m_clubTotals->reset();
    while (m_clubTotals->row()) {
        const std::string club = m_clubTotals->text(0);
        const std::int64_t pigeons = m_clubTotals->integer(2);
        // A row without a club or without birds is passed over, so it can neither start a club nor
        // replace figures already taken from a better row.
        if (club.empty() || pigeons <= 0)
            continue;
        if (clubs.empty() || clubs.back().club != club)
            clubs.push_back({club, 0, 0});
        // Overwritten, not added up. If a club's rows give 12 members with 80, then 85, then 0
        // birds, the last is passed over and the club counts as 12 members and 85 birds.
        clubs.back().members = m_clubTotals->integer(1);
        clubs.back().pigeons = pigeons;
    }
    std::int64_t members = 0, pigeons = 0;
    for (const auto& c : clubs) {
        members += c.members;
        pigeons += c.pigeons;
    }
    m_setTotals->query({members, pigeons, m_raceName});
    // begin set this date before the new rows were in, so it may still be undated. It is then
    // taken from the slowest row, but not when a merged row was itself undated.
    if (!anyUndated && m_raceDate->query({m_raceName}) && exchange::isUndated(m_raceDate->real(0))) {
        m_raceDate->reset();
        if (m_slowestRow->query({}))
            m_setRaceDate->query({m_slowestRow->real(0), m_raceName});
        m_slowestRow->reset();
    }
    // Needed when the condition above failed after the select had found its row; resetting it a
    // second time does no harm.
    m_raceDate->reset();
}

void RawRaceMerge::begin()
{
    // IMMEDIATE takes each write lock now, so a file locked by another writer shows up before a
    // row is merged and not halfway through.
    for (RawFile* f : {m_raceFile.get(), m_programme.get(), m_nominations.get(), m_members.get(), m_distances.get(),
                       m_birds.get(), m_clubs.get()})
        f->exec("BEGIN IMMEDIATE");
    // The race's date starts as the release date of its first row in key order.
    m_setRaceDate->query({m_firstRow->query({}) ? store::Value{m_firstRow->real(0)} : store::Value{0.0}, m_raceName});
    // Ends the read of the race file before merging starts to change it.
    m_firstRow->reset();
}

// The row tests leave these selects standing on their last hit. Without a reset each would keep a
// read open on its file after the transaction ends.
void RawRaceMerge::resetLookUps()
{
    for (Statement* st : {m_findClub, m_findMember, m_findDistance, m_findBird, m_findRow})
        st->reset();
}

// The totals, the date and the positions are worked out from the race file with the merged rows in
// it, and before the commits, so they become final together with those rows.
void RawRaceMerge::finish(bool anyUndated)
{
    resetLookUps();
    completeRace(anyUndated);
    m_positions->renumber(false);
    for (RawFile* f : {m_raceFile.get(), m_programme.get(), m_nominations.get(), m_members.get(), m_distances.get(),
                       m_birds.get(), m_clubs.get()})
        f->exec("COMMIT");
}

// Undoes what begin and the rows so far wrote, including the race date and the nominations. May
// only follow a begin that has not been finished.
void RawRaceMerge::rollback()
{
    resetLookUps();
    for (RawFile* f : {m_raceFile.get(), m_programme.get(), m_nominations.get(), m_members.get(), m_distances.get(),
                       m_birds.get(), m_clubs.get()})
        f->exec("ROLLBACK");
}

// An unknown member and a name that differs in one character are both refused.
bool RawRaceMerge::memberMatches(const store::Value& memNo, const std::string& name)
{
    return m_findMember->query({memNo}) && m_findMember->text(0) == name;
}

bool RawRaceMerge::distanceMatches(const store::Value& memNo, double distance)
{
    // Looks up the race point, not the race name, in the column called `RaceName`. No distance on
    // file passes; one that is there must equal the row's exactly, so 350.5 against 350.51
    // refuses.
    return !m_findDistance->query({memNo, m_racePoint}) || m_findDistance->real(0) == distance;
}

bool RawRaceMerge::birdMayFly(const Values& key, const Settings& s)
{
    // The register is searched only when the setting demands registration. `key` must hold the
    // four values in the order of `keyFields`.
    return !registers::registrationRequired(s.regOption) || m_findBird->query(key);
}

// Updates the row with the same key or adds a new one. `update` and `add` must come from the same
// field list as `row`, since values are bound purely by position.
void RawRaceMerge::writeRow(const Values& row, Statement* update, Statement* add)
{
    if (m_findRow->query(Values(row.begin(), row.begin() + kKey))) {
        const std::int64_t rowid = m_findRow->integer(0);
        m_findRow->reset();
        // The key is left out, as the update does not set it, and the rowid goes last to fill the
        // WHERE.
        Values values(row.begin() + kKey, row.end());
        values.emplace_back(rowid);
        update->query(values);
    } else {
        add->query(row);
    }
}

// Merges a current-edition file and gives the number of rows written. Rows that do not fit the
// race table give -1 before begin, so nothing has to be undone for them.
int RawRaceMerge::merge(const std::string& sourcePath)
{
    const Settings s = settings();
    const std::vector<Values> rows = readAll(sourcePath, m_fields, kKey);
    if (!allFit(rows, m_fields, m_race))
        return -1;
    // Gives a field's position in a row. The name must be a field of the race definition, as the
    // result is used as an index without a further test.
    const auto column = [&](const char* name) {
        return static_cast<std::size_t>(std::find(m_fields.begin(), m_fields.end(), name) - m_fields.begin());
    };
    const std::size_t velocity = column("Velocity"), club = column("ClubName"), orgName = column("OrgName"),
                      memberName = column("MemberName"), distance = column("Distance"),
                      varLimit = column("VarLimit"), divNom = column("DivNom"), releaseDate = column("ReleaseDate"),
                      clubMembers = column("ClubMembers"), clubPigeons = column("ClubPigeons"),
                      fedMembers = column("FedMembers"), fedPigeons = column("FedPigeons"),
                      divName = column("DivName");
    // Paired by position with `levelCounts` in the loop below.
    const std::size_t counts[] = {column("DivMembers"), column("DivPigeons"),  column("FedMembers"),
                                  column("FedPigeons"), column("CombMembers"), column("CombPigeons")};
    begin();
    int merged = 0;
    bool undated = false;
    // A copy, because several columns are rewritten before the row is stored.
    for (Values row : rows) {
        // Such rows are skipped before the register tests, so they can neither refuse the file nor
        // add to the count.
        if (race::isFailedToRingOut(textOf(row[1])) || realOf(row[velocity]) == 0)
            continue;
        const std::string clubName = textOf(row[club]);
        const std::string org = textOf(row[orgName]);
        if (org.empty() || org.rfind("Label", 0) == 0)
            row[orgName] = clubName;
        // A blank club is not looked up. The refusal is only noted here and acted on further down,
        // where the rollback also takes back the nominations written in between.
        bool refused = !clubName.empty() && !m_findClub->query({clubName});
        writeNominations(textOf(row[divNom]));
        refused = refused || !memberMatches(row[0], textOf(row[memberName]))
            || !distanceMatches(row[0], realOf(row[distance]));
        // A differing limit is replaced by the own setting rounded to a whole number, 2.5 becoming
        // 3. An equal one keeps the value and type it had in the source.
        if (realOf(row[varLimit]) != s.varLimit)
            row[varLimit] = static_cast<std::int64_t>(std::llround(s.varLimit));
        // Copied first, because the loop overwrites the Fed columns before it fills the Comb ones.
        // With 12 and 85 for the club and 40 and 300 for Fed, the row ends with 12 and 85 in Div
        // and Fed, and 40 and 300 in Comb.
        const store::Value cm = row[clubMembers], cp = row[clubPigeons], fm = row[fedMembers], fp = row[fedPigeons];
        const store::Value levelCounts[] = {cm, cp, cm, cp, fm, fp};
        for (std::size_t i = 0; i < 6; ++i)
            row[counts[i]] = levelCounts[i];
        row[divName] = s.orgName;
        if (refused || !birdMayFly(Values(row.begin(), row.begin() + kKey), s)) {
            rollback();
            return -1;
        }
        writeRow(row, m_updateRow, m_addRow);
        undated = undated || exchange::isUndated(realOf(row[releaseDate]));
        ++merged;
    }
    finish(undated);
    return merged;
}

// Goes through the records twice: first to collect the clock rows, then to build the bird rows and
// join them to clocks by code. One record can serve as both. The file is read and checked in full
// before begin, so only the register tests can lead to a rollback.
int RawRaceMerge::mergeEarlier(const std::string& dbfPath, const std::string& nominations)
{
    const Settings s = settings();
    const std::unique_ptr<DBFInfo, DbfCloser> dbf(DBFOpen(dbfPath.c_str(), "rb"));
    if (!dbf)
        return -1;
    DBFHandle h = dbf.get();
    // Must keep the order of `names`, since `col` is filled and read by these numbers;
    // `SourceFields` at the end gives the size.
    enum Source {
        LidNo, Letters, Jaar, RingNo, DSpoed, KlubNaam, Naam, Afstand, WerkVar, KPosisie, KLede, KDuiwe, Koden,
        Kategorie, KategorieB, KlokKode, Datum, Kuur, KMin, KSek, Wed4, Enddag, Beguur, Begmin, Enduur, Endmin,
        Klokdag, Losuur, Losmin, Naguur, Nagmin, SourceFields
    };
    const char* const names[] = {"LidNo",   "Letters", "Jaar",    "RingNo",    "DSpoed",     "KlubNaam",
                                 "Naam",    "Afstand", "WerkVar", "KPosisie",  "KLede",      "KDuiwe",
                                 "Koden",   "Kategorie", "KategorieB", "KlokKode", "Datum",   "Kuur",
                                 "KMin",    "KSek",    "Wed4",    "Enddag",    "Beguur",     "Begmin",
                                 "Enduur",  "Endmin",  "Klokdag", "Losuur",    "Losmin",     "Naguur",
                                 "Nagmin"};
    int col[SourceFields];
    for (int f = 0; f < SourceFields; ++f)
        if ((col[f] = DBFGetFieldIndex(h, names[f])) < 0)
            return -1;
    const int records = DBFGetRecordCount(h);
    const auto text = [&](int r, int f) { return trimmed(DBFReadStringAttribute(h, r, col[f])); };
    // A number must be there: a blank one refuses the file.
    bool blank = false;
    // A blank only sets the flag and reading goes on; the flag is tested once, after the last
    // record and before begin.
    const auto whole = [&](int r, int f) {
        blank = blank || DBFIsAttributeNULL(h, r, col[f]);
        return std::int64_t{DBFReadIntegerAttribute(h, r, col[f])};
    };
    const auto real = [&](int r, int f) {
        blank = blank || DBFIsAttributeNULL(h, r, col[f]);
        return DBFReadDoubleAttribute(h, r, col[f]);
    };

    std::vector<Clock> clocks;
    for (int r = 0; r < records; ++r) {
        Clock c;
        c.wed4 = text(r, Wed4);
        if (c.wed4.empty())
            continue;
        // A blank day number is allowed, so its text is tested before `whole` could flag it. The 0
        // it gets lies outside 2 to 5, and applyClock then leaves the columns that depend on it
        // alone.
        c.enddag = text(r, Enddag).empty() ? 0 : whole(r, Enddag);
        c.klokdag = text(r, Klokdag).empty() ? 0 : whole(r, Klokdag);
        const auto start = timeOf(text(r, Beguur), text(r, Begmin)), stop = timeOf(text(r, Enduur), text(r, Endmin));
        const auto release = timeOf(text(r, Losuur), text(r, Losmin)), night = timeOf(text(r, Naguur), text(r, Nagmin));
        // One unreadable time in a clock row refuses the file, even if no bird uses that clock.
        if (!start || !stop || !release || !night)
            return -1;
        c.start = *start;
        c.stop = *stop;
        c.release = *release;
        c.night = *night;
        clocks.push_back(std::move(c));
    }

    std::vector<Values> rows;
    for (int r = 0; r < records; ++r) {
        if (text(r, LidNo).empty())
            continue;
        // Starts with empty values, so a bird without a matching clock row keeps its clock and
        // release columns empty.
        Values row(EColumns);
        row[0] = text(r, LidNo);
        row[1] = text(r, Letters);
        row[2] = text(r, Jaar);
        row[3] = text(r, RingNo);
        row[EVelocity] = real(r, DSpoed);
        row[EClubName] = row[EOrgName] = text(r, KlubNaam);
        row[EMemberName] = text(r, Naam);
        row[EDistance] = real(r, Afstand);
        row[EClockVar] = whole(r, WerkVar);
        row[EPosition] = whole(r, KPosisie);
        row[EClubMembers] = whole(r, KLede);
        row[EClubPigeons] = whole(r, KDuiwe);
        row[EClubEfficient] = real(r, Koden);
        row[ECatagoryA] = text(r, Kategorie);
        row[ECatagoryB] = text(r, KategorieB);
        row[EProvince] = s.province;
        row[EVarLimit] = static_cast<std::int64_t>(std::llround(s.varLimit));
        row[EDivName] = s.orgName;
        row[EDivNom] = nominations;
        const std::string code = text(r, KlokKode);
        bool read = false;
        double day = 0, bird = 0;
        for (const auto& c : clocks) {
            if (c.wed4 != code || code.empty())
                continue;
            // The date and time are read at the first matching clock only. A bird without a clock
            // is therefore not refused for a bad `Datum`, and further matches reuse the result.
            if (!read) {
                const std::string datum = text(r, Datum);
                if (datum.size() != 8)
                    return -1;
                // Year, month and day by position: "19980314" gives 1998, 3 and 14.
                day = store::encodeDate(std::stoi(datum.substr(0, 4)), std::stoi(datum.substr(4, 2)),
                                        std::stoi(datum.substr(6, 2)));
                const std::int64_t hour = whole(r, Kuur), minute = whole(r, KMin), second = whole(r, KSek);
                if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60)
                    return -1;
                bird = store::encodeTime(static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(second));
                read = true;
            }
            // With several clock rows of the same code each is applied in turn, and the last one
            // wins in the columns it sets.
            applyClock(row, c, day, bird);
        }
        rows.push_back(std::move(row));
    }
    if (blank || !allFit(rows, m_earlierFields, m_race))
        return -1;

    begin();
    int merged = 0;
    bool undated = false;
    for (const Values& row : rows) {
        // The tests are the same as in merge except for the club, which is not looked up here.
        if (!memberMatches(row[0], textOf(row[EMemberName])) || !distanceMatches(row[0], realOf(row[EDistance]))
            || !birdMayFly(Values(row.begin(), row.begin() + kKey), s)) {
            rollback();
            return -1;
        }
        writeRow(row, m_updateEarlier, m_addEarlier);
        // An empty release date means no clock row matched and does not count as undated. It is
        // tested first because realOf would turn it into 0.
        undated = undated
            || (!std::holds_alternative<std::monostate>(row[EReleaseDate]) && exchange::isUndated(realOf(row[EReleaseDate])));
        ++merged;
    }
    finish(undated);
    return merged;
}

}
