// The save question double: it records each path suggested and answers with the
// path set (none: the user cancels). It is the program's question while it lives.
#pragma once
#include "ui/save_file_question.h"

#include <optional>
#include <vector>

namespace testsupport {

class ScriptedSaveQuestion final : public ui::SaveFileQuestion {
public:
    ScriptedSaveQuestion() { ui::setSaveFileQuestion(this); }
    ~ScriptedSaveQuestion() override { ui::setSaveFileQuestion(nullptr); }
    ScriptedSaveQuestion(const ScriptedSaveQuestion&) = delete;
    ScriptedSaveQuestion& operator=(const ScriptedSaveQuestion&) = delete;

    std::optional<QString> ask(QWidget*, const QString&, const QString& suggestedPath, const QString&) override
    {
        suggested.push_back(suggestedPath);
        return answer;
    }

    std::vector<QString> suggested;
    std::optional<QString> answer;
};

}
