// What the race imports of both editions share while they merge one file: the
// tables in their unit, the organisation's settings, the member, distance and
// bird checks with their questions, the writing of a row by its key, and the
// completion that ends every merge. The editions differ in how they read a row.
#pragma once
#include "import_answers.h"
#include "import_checks.h"
#include "import_questions.h"
#include "import_settings.h"
#include "race_import_tables.h"
#include "race_merge.h"
#include "registers/bird_warning.h"
#include "store/value.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace exchange {

// The values one merged row gets, by race-file field.
using RaceRow = std::map<std::string, store::Value>;

class RaceImportRun {
protected:
    RaceImportRun(store::Table& source, registers::RaceRowLayout layout, const RaceImportPlace& place,
                  ImportChecks& checks, ImportAnswers& answers, ImportQuestions& questions);

    // The source row's key in the race: `MemNo`, `Letters`, `Year`, `RingNo`.
    std::vector<store::Value> key() const;

    // The member check with the name check. False when the user aborted.
    // `lastName`: an added member gets its name as `MemberLastName` too.
    bool checkMember(RaceRow& row, const store::Value& orgName, bool lastName);
    // The distance check; true when the row took the register's distance, so its
    // velocity must follow.
    bool checkDistance(RaceRow& row);
    // The bird check (while on and `RegOption` is "Only"): false, the bird's race
    // row deleted, when it is not registered.
    bool birdMayFly();
    // Starts the edit of the race row of the source row's key (a new row when there
    // is none) and sets the row's values; the caller posts it.
    void fill(const RaceRow& row);
    // The velocity of the race's current row again. A row without flying time keeps
    // its velocity and the distance it came with, and is named in the closing message.
    void recompute();
    // The race's current row has no release date: the panel shows its date and time.
    void markIfUndated();
    // An abort: the four checks go off for the run; nothing is committed.
    RaceImportOutcome aborted();
    // The completion steps, the commit and the closing message.
    RaceImportOutcome complete();

    store::Table& m_source;
    const registers::RaceRowLayout m_layout;
    const RaceImportPlace& m_place;
    const ImportSettings m_settings;
    ImportChecks& m_checks;
    ImportAnswers& m_answers;
    ImportQuestions& m_questions;
    RaceImportTables m_t;
    RaceImportOutcome m_outcome;

private:
    void addMember(const ConflictMember& member, const store::Value& orgName, bool lastName);
    std::string passedOverText(std::int64_t dropped) const;

    std::optional<double> m_importedDistance;   // of the row that took the register's
    std::int64_t m_birdsRemoved = 0;
    std::vector<std::string> m_noFlyingTime;
};

}
