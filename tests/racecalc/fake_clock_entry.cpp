/*
 * Stores what the clock import hands over in two ways: the last value, which a test reads as the
 * state of the fields, and growing lists or counts, which show how often and in what order calls
 * came.
 */
#include "fake_clock_entry.h"

#include "store/errors.h"

void FakeClockEntry::showMember(const racecalc::MemberDetails& shown)
{
    member = shown;
    membersShown.push_back(shown.memNo);
}

void FakeClockEntry::showDistance(const std::string& shown)
{
    distance = shown;
    distancesShown.push_back(shown);
}

void FakeClockEntry::showRaceFile(const std::string& raceName) { raceFilesShown.push_back(raceName); }

void FakeClockEntry::showRaceDetails(const racecalc::ProgrammeRow& race) { raceDetailsShown.push_back(race); }

void FakeClockEntry::showBird(const racecalc::ImportedBirdFields& shown)
{
    // The count rises before the comparison, so with failAtBird at 2 the second call throws with
    // birdsShown at 2 and bird still the first one.
    if (++birdsShown == failAtBird)
        throw store::EngineError("Disk full.\nTable: RaceTemp2");
    bird = shown;
}

void FakeClockEntry::showVelocity(const std::string& shown) { velocity = shown; }

void FakeClockEntry::showClockDetail(const racecalc::ClockChoiceTexts& detail) { clockDetail = detail; }

void FakeClockEntry::memberBirdsChanged(std::optional<std::int64_t> position) { memberBirdsPosition = position; }

std::optional<race::ClockDetailKey> FakeClockEntry::chooseClockDetail(const std::string& raceName)
{
    questions.push_back(raceName);
    if (answers.empty())
        return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
}

void FakeClockEntry::warnUnregistered()
{
    // Reads what the last showMember and showBird left behind.
    warnings.push_back(member.memNo + "|" + bird.letters + "|" + bird.year + "|" + bird.ringNo);
}

void FakeClockEntry::importEnded() { ++ended; }
