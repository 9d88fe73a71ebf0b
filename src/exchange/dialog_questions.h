// The race import's questions put as the import window's conflict dialogs: each
// made for the one question with the window as owner, shown modally and freed;
// the dialog writes its answer into the window's answer labels.
#pragma once
#include "import_answers.h"
#include "import_questions.h"

class QWidget;

namespace exchange {

class DialogQuestions final : public ImportQuestions {
public:
    DialogQuestions(ImportAnswers& answers, QWidget* owner) : m_answers(answers), m_owner(owner) {}

    void missingMember(const ConflictMember& club) override;
    void differingName(const ConflictMember& club, const ConflictMember& fed) override;
    void differingDistance(const ConflictMember& club, const ConflictMember& fed) override;
    void differingVariation(const VariationSide& club, const VariationSide& fed) override;
    void differingDarkHours(const std::vector<std::string>& club, const std::vector<std::string>& fed) override;
    void missingClub(const std::string& club) override;
    void unregisteredBird(const registers::WarnedBird& bird) override;

private:
    ImportAnswers& m_answers;
    QWidget* m_owner;
};

}
