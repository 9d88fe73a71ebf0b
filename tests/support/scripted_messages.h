// The message double: every box the code under test shows is recorded instead,
// and each Yes/No question takes the next answer of the script. It is the program's
// messages while it lives; the messages before it come back when it goes.
#pragma once
#include "ui/messages.h"

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

namespace testsupport {

class ScriptedMessages final : public ui::Messages {
public:
    enum class Kind { Info, Question, Error };
    struct Shown {
        Kind kind;
        std::string title;   // error boxes only
        std::string text;
    };

    ScriptedMessages();
    ~ScriptedMessages() override;
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    // Answers for the next questions, in order: true is Yes. A question without an
    // answer left fails the test and is answered No.
    void answer(std::initializer_list<bool> answers);

    const std::vector<Shown>& shown() const { return m_shown; }
    std::vector<std::string> texts() const;
    bool none() const { return m_shown.empty(); }
    void clear() { m_shown.clear(); }

    void info(const QString& text) override;
    bool confirm(const QString& text) override;
    void error(const QString& title, const QString& text) override;

private:
    std::vector<Shown> m_shown;
    std::deque<bool> m_answers;
    ui::Messages* m_previous = nullptr;
};

}
