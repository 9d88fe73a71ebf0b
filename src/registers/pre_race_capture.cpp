/*
 * Prepares a race for capture, checks typed birds, and writes them to the race file and the
 * register. Picking comes first, because it makes the race file that a BirdCapture for the same
 * race then opens and keeps open. Each capture goes through its refusals in turn, from missing
 * fields to string lengths to the registration rule, and only then writes both files in one job.
 * The look-ups move the cursors of the shared tables, so each write finds or appends its own row.
 */
#include "pre_race_capture.h"

#include "bird_registration.h"
#include "race/flown_flags.h"
#include "race/nomination_level.h"
#include "race/nomination_string.h"
#include "race/pool_offers.h"
#include "race/race_file.h"
#include "race/race_nominations.h"
#include "race/sec_frac.h"
#include "register_tables.h"
#include "store/bound_table.h"
#include "store/job_unit.h"
#include "typed_text.h"

namespace registers {

namespace {

// A byte above 127 lies past "z" and so counts as no letter, like a digit or a blank.
bool letterCode(unsigned char ch) { return ch >= 'A' && ch <= 'z'; }

// The first row that applies gives the message, so with neither a race nor a member picked the
// user is told of the race.
std::optional<CaptureOutcome> missing(const std::string& raceName, const std::optional<CaptureMember>& member,
                                      const CapturedBird& bird)
{
    // The conditions are all worked out while the array is built; the || keeps an absent member
    // from being dereferenced there.
    const std::pair<bool, std::pair<CaptureFault, const char*>> checks[] = {
        {raceName.empty(), {CaptureFault::NoRace, captureNoRaceText}},
        {!member || member->memNo.empty(), {CaptureFault::NoMember, captureNoMemberText}},
        {isBlank(bird.ringNo), {CaptureFault::NoRing, ringMissingText}},
        {isBlank(bird.letters), {CaptureFault::NoLetters, lettersMissingText}},
        {isBlank(bird.year), {CaptureFault::NoYear, yearMissingText}},
    };
    for (const auto& [refused, fault] : checks)
        if (refused)
            return CaptureOutcome{fault.first, fault.second};
    return std::nullopt;
}

// The year the register is asked for: the one it showed, else the one typed.
std::string registerYearOf(const CapturedBird& bird) { return bird.registerYear.empty() ? bird.year : bird.registerYear; }

}

std::string onlyRegisteredText(const std::string& ring) { return "RingNo " + ring + " Only Registered birds my partake"; }

std::string captureJob(const std::string& raceName, const CapturedBird& bird)
{
    return "Pre-race capture of the bird " + bird.letters + " " + bird.year + " " + bird.ringNo + " in the race "
        + raceName;
}

RacePick pickRace(const std::string& database, const RaceChoice& race, race::Level level)
{
    RacePick pick;
    // A name no file may carry is refused before the race is marked or anything is made.
    if (race::createRaceFile(database, race.name, level)) {
        pick.refusal = raceFileRefusedText;
        return pick;
    }
    race::markRaceOpen(database, race.name, race.type);
    // The race's own nominations come first and the pool offers are added behind them, so a list
    // with a single line may hold either kind.
    pick.offers = race::copyRaceNominations(database, race.name);
    for (const race::PoolOffer* offer : race::listPoolOffers(database, level, race::OfferRule::TemplateHasRows))
        pick.offers.push_back(offer->text);
    return pick;
}

// The size is tested first, so front() is not called on an empty list; a single line that
// findPoolOffer knows is a pool and does not count.
bool singleNominationRace(const std::vector<std::string>& offers)
{
    return offers.size() == 1 && !race::findPoolOffer(offers.front());
}

// "12A3" gives true, "2005-123" false, and an empty ring false because the loop does not run.
bool ringHasLetters(const std::string& ring)
{
    for (unsigned char ch : ring)
        if (letterCode(ch))
            return true;
    return false;
}

// One character decides: "AB1 " is refused for its 1, while "1AB" passes. Blank text has no such
// character and passes here; capture() refuses it later.
bool lettersRefused(const std::string& letters)
{
    const std::size_t last = letters.find_last_not_of(' ');
    return last != std::string::npos && !letterCode(static_cast<unsigned char>(letters[last]));
}

std::optional<RegisteredRing> findRegisteredRing(store::Table& birds, const std::string& memNo,
                                                 const std::string& ring)
{
    if (memNo.empty() || ring.empty())
        return std::nullopt;
    // The two values are matched in primary order, so the index is set before the search.
    birds.setIndexName("");
    if (!birds.findKey({memNo, ring}))
        return std::nullopt;
    return RegisteredRing{birds.asString("Letters"), birds.asString("Colour"), birds.asString("Sex"),
                          birds.asString("Year")};
}

// The length test keeps substr from starting past the end of a short value; a value of 3
// characters gives just its third.
std::string shownYear(const std::string& registerYear)
{
    return registerYear.size() <= 2 ? registerYear : registerYear.substr(2, 2);
}

// Without a race name the tables stay unopened; capture() then returns NoRace before it touches
// them.
BirdCapture::BirdCapture(const std::string& database, const std::string& raceName, race::Level level)
    : m_race(raceName), m_level(level)
{
    if (m_race.empty())
        return;
    store::openBound(m_birds, database, birdsTable);
    store::openBound(m_nominations, database, race::kNominationsTable);
    store::openBound(m_raceFile, database, m_race);
}

CaptureOutcome BirdCapture::capture(const std::optional<CaptureMember>& member, const CapturedBird& bird,
                                    const std::vector<std::string>& items, const std::string& regOption)
{
    // This has to come first: the code below dereferences the member without asking again.
    if (auto refused = missing(m_race, member, bird))
        return *refused;
    // Built once and used twice: measured here before any write, then stored by writeRaceRow.
    const race::NominationStrings strings =
        race::buildNominationStrings(items, race::raceNominations(m_nominations, m_race));
    if (const race::NominationLevel* overlong = race::overlongNominationString(strings))
        return {CaptureFault::TooLong, std::string(overlong->lengthMessage)};
    // A register row holding "2005" is shown as "05", so the search is given the year as the
    // register has it.
    if (!mayFly(regOption, m_birds, {member->memNo, bird.letters, registerYearOf(bird), bird.ringNo}))
        return {CaptureFault::NotRegistered, {}};
    CaptureOutcome outcome;
    // A bird in the race and not in the register, or the other way about, is no
    // Write the user made: both files change as one job.
    store::JobUnit job(m_raceFile.database(), captureJob(m_race, bird));
    job.joinLast(m_raceFile);
    writeRaceRow(*member, bird, strings, outcome);
    outcome.registered = registerBird(*member, bird);
    job.commit();
    return outcome;
}

void BirdCapture::writeRaceRow(const CaptureMember& member, const CapturedBird& bird,
                               const race::NominationStrings& strings, CaptureOutcome& outcome)
{
    m_raceFile.setIndexName("");
    // The race file is keyed by the year as shown, not the register's, so writing the same bird
    // again finds its row and updates it.
    outcome.appended = !m_raceFile.findKey({member.memNo, bird.letters, bird.year, bird.ringNo});
    if (outcome.appended)
        m_raceFile.append();
    else
        m_raceFile.edit();
    // These are set on an update too, so an empty colour or sex replaces what the row held.
    const std::pair<const char*, const std::string*> fields[] = {
        {"MemNo", &member.memNo},     {"MemberName", &member.name}, {"Group", &member.group},
        {"BirdColour", &bird.colour}, {"BirdSex", &bird.sex},       {"Letters", &bird.letters},
        {"Year", &bird.year},         {"RingNo", &bird.ringNo},
    };
    for (const auto& [field, value] : fields)
        m_raceFile.setString(field, *value);
    // The strings of the levels below the State's belong to a club's race file.
    const int firstLevel = m_level == race::Level::Club ? 1 : 5;
    // Away from club level the digits 1 to 4 are skipped, which leaves those fields as they were
    // instead of emptying them.
    for (const race::NominationLevel& nl : race::kNominationLevels) {
        if (nl.digit < firstLevel)
            continue;
        // Digits count from 1 and the array from 0: digit 5 takes strings[4].
        const std::string& text = strings[static_cast<std::size_t>(nl.digit - 1)];
        // An older race file keeps the Sec Frac in NationalNom: no national string, no overwrite.
        if (nl.field == "NationalNom" && text.empty() && !race::hasSecFracField(m_raceFile)
            && !race::readSecFrac(m_raceFile).empty())
            continue;
        m_raceFile.setString(std::string(nl.field), text);
    }
    m_raceFile.post();
}

bool BirdCapture::registerBird(const CaptureMember& member, const CapturedBird& bird)
{
    // The register's own year is used again, so a bird held there as "2005" and shown as "05" is
    // not added a second time.
    if (isRegistered(m_birds, {member.memNo, bird.letters, registerYearOf(bird), bird.ringNo}))
        return false;
    m_birds.append();
    m_birds.setString("MemNo", member.memNo);
    m_birds.setString("RingNo", bird.ringNo);
    m_birds.setString("Letters", bird.letters);
    // Stored as the field holds it, "05" staying "05"; the colour and sex of the new row are not
    // set.
    m_birds.setString("Year", bird.year);
    m_birds.setString("MemberName", member.name);
    m_birds.post();
    return true;
}

}
