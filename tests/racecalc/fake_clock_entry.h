// The race entry as the clock import's tests see it: every field it is given is
// recorded, the clock-detail question takes the next scripted answer, and the
// bird warning notes the member and ring the fields then hold. A test may make
// the entry fail at a given bird, as an engine error in the middle of a walk.
#pragma once
#include "racecalc/clock_import_entry.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

class FakeClockEntry final : public racecalc::ClockImportEntry {
public:
    void showMember(const racecalc::MemberDetails& member) override;
    void showDistance(const std::string& distance) override;
    void showRaceFile(const std::string& raceName) override;
    void showRaceDetails(const racecalc::ProgrammeRow& race) override;
    void showBird(const racecalc::ImportedBirdFields& bird) override;
    void showVelocity(const std::string& velocity) override;
    void showClockDetail(const racecalc::ClockChoiceTexts& detail) override;
    void memberBirdsChanged(std::optional<std::int64_t> position) override;
    std::optional<race::ClockDetailKey> chooseClockDetail(const std::string& raceName) override;
    void warnUnregistered() override;
    void importEnded() override;

    // Answers to the clock-detail question, in order; none left: closed without a pick.
    std::deque<std::optional<race::ClockDetailKey>> answers;
    // The bird (counted from 1) whose showing fails with an engine error; 0: none.
    int failAtBird = 0;

    // The fields as they stand.
    racecalc::MemberDetails member;
    std::string distance, velocity;
    racecalc::ImportedBirdFields bird;
    racecalc::ClockChoiceTexts clockDetail;
    std::optional<std::int64_t> memberBirdsPosition;   // `Label9` at the last refresh

    std::vector<std::string> membersShown;   // member codes, one per group
    std::vector<std::string> distancesShown;
    std::vector<std::string> raceFilesShown;
    std::vector<racecalc::ProgrammeRow> raceDetailsShown;
    std::vector<std::string> questions;      // the race of each clock-detail question
    std::vector<std::string> warnings;       // "member|letters|year|ring" the fields held
    int birdsShown = 0;
    int ended = 0;
};
