// A race of ours ("Kimberley", station "Kimberley Point") and other
// organisations' race files beside it, merged through the race import with the
// questions answered from a script.
#pragma once
#include "exchange/import_checks.h"
#include "exchange/import_questions.h"
#include "exchange/race_merge.h"
#include "import_fixture.h"

#include <functional>

namespace exchangetest {

// Records each question by kind and answers it through its handler, if any.
class ScriptedQuestions : public exchange::ImportQuestions {
public:
    explicit ScriptedQuestions(exchange::ImportAnswers& answers) : m_answers(answers) {}

    std::vector<std::string> asked;
    std::function<void(exchange::ImportAnswers&)> onMember, onName, onDistance, onDark, onClub, onVariation;
    std::vector<std::vector<std::string>> darkSides;   // club, fed of the last dark question
    std::function<void()> onBird;
    std::vector<registers::WarnedBird> warned;

    void missingMember(const exchange::ConflictMember& club) override
    {
        ask("member " + club.memNo + " " + club.memberName, onMember);
    }
    void differingName(const exchange::ConflictMember& club, const exchange::ConflictMember&) override
    {
        ask("name " + club.memNo, onName);
    }
    void differingDistance(const exchange::ConflictMember& club, const exchange::ConflictMember&) override
    {
        ask("distance " + club.memNo, onDistance);
    }
    void differingVariation(const exchange::VariationSide& club, const exchange::VariationSide&) override
    {
        ask("variation " + club.orgName, onVariation);
    }
    void differingDarkHours(const std::vector<std::string>& club, const std::vector<std::string>& fed) override
    {
        darkSides = {club, fed};
        ask("dark", onDark);
    }
    void missingClub(const std::string& club) override { ask("club " + club, onClub); }
    void unregisteredBird(const registers::WarnedBird& bird) override
    {
        asked.push_back("bird " + bird.ringNo);
        warned.push_back(bird);
        if (onBird)
            onBird();
    }

private:
    void ask(const std::string& what, const std::function<void(exchange::ImportAnswers&)>& handler)
    {
        asked.push_back(what);
        if (handler)
            handler(m_answers);
    }
    exchange::ImportAnswers& m_answers;
};

// An earlier-edition race file: its fields, a bird row clocked at 12:05:09 on the
// clock `klokKode` and released on `datum` ("yyyymmdd"), and a clock row started at
// 18:30 and stopped at 20:00 by `enddag`, clocking on `klokdag`, released at 07:00,
// with a night of 1:30.
std::vector<ImportFixture::DbfField> earlierRaceFields();
std::vector<std::string> birdRow(const std::string& lidNo, const std::string& ring, const std::string& speed,
                                 const std::string& klokKode, const std::string& datum = "20260502",
                                 const std::string& werkVar = "-12");
std::vector<std::string> clockRow(const std::string& wed4, const std::string& enddag, const std::string& klokdag,
                                  const std::string& beguur = "18");

class RaceMerge : public ImportFixture {
protected:
    static constexpr const char* race = "Kimberley";
    static constexpr const char* station = "Kimberley Point";
    // The race file's velocity index.
    static constexpr const char* vel = "VelKimberley";

    void SetUp() override;
    // Opens at the level with the race (its file empty) and the clubs in `Clubs`.
    void openWithRace(race::Level level, const std::vector<std::string>& clubs = {"Hawks", "Owls"});
    // A bird row of a club's race file: member, ring number, velocity, club and counts,
    // released 05/02/2026 07:00, then `extra`.
    static FieldValues bird(const std::string& memNo, const std::string& ring, const std::string& velocity,
                            const std::string& club, const FieldValues& extra = {});
    // Writes these values into `FixList`'s row.
    void setFix(const FieldValues& values) const;
    // `other`/file with our race file's layout and these rows.
    void giveRaceFile(const std::string& file, const std::vector<FieldValues>& rows) const;
    exchange::RaceImportOutcome merge(const std::string& file);
    // The same for an earlier-edition race file, with the five nomination boxes.
    exchange::RaceImportOutcome mergeEarlier(const std::string& file, const std::vector<std::string>& boxes = {});
    // Every row of every table an import writes, to compare before and after.
    std::vector<std::vector<store::Value>> everything() const;

    exchange::ImportChecks checks;
    exchange::MemoryAnswers answers;
    ScriptedQuestions questions{answers};
};

}
