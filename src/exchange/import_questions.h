// The questions a race import puts to the user while it merges: the import window
// shows its conflict dialogs (which write their answers into ImportAnswers), tests
// answer from a script. The import reads the answer after each call returns.
#pragma once
#include "conflict_member.h"
#include "registers/bird_warning.h"

#include <string>
#include <vector>

namespace exchange {

// One side of the seconds-per-hour notice: its organisation and allowance.
struct VariationSide {
    std::string orgName;
    double varLimit = 0;
};

class ImportQuestions {
public:
    virtual ~ImportQuestions() = default;
    // Answer: member() (and allMembers()).
    virtual void missingMember(const ConflictMember& club) = 0;
    // Answer: name() (and allNames()); `fed` is the register's member.
    virtual void differingName(const ConflictMember& club, const ConflictMember& fed) = 0;
    // Answer: distance() (and allDistances()); `fed` carries the register's distance.
    virtual void differingDistance(const ConflictMember& club, const ConflictMember& fed) = 0;
    // A notice; variationSeen() once acknowledged.
    virtual void differingVariation(const VariationSide& club, const VariationSide& fed) = 0;
    // Answer: dark(). Up to three values each: the file's, then the race's.
    virtual void differingDarkHours(const std::vector<std::string>& club, const std::vector<std::string>& fed) = 0;
    // Answer: clubName(), and replacementClub() after "Change Import Club Name".
    virtual void missingClub(const std::string& club) = 0;
    // A warning only: the bird is left out of the race.
    virtual void unregisteredBird(const registers::WarnedBird& bird) = 0;
};

}
