#include "scripted_messages.h"

#include <gtest/gtest.h>

namespace testsupport {

ScriptedMessages::ScriptedMessages() : m_previous(ui::setMessages(this)) {}

ScriptedMessages::~ScriptedMessages()
{
    ui::setMessages(m_previous);
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " scripted answers were never asked for";
}

void ScriptedMessages::answer(std::initializer_list<bool> answers)
{
    m_answers.insert(m_answers.end(), answers.begin(), answers.end());
}

std::vector<std::string> ScriptedMessages::texts() const
{
    std::vector<std::string> all;
    for (const auto& s : m_shown)
        all.push_back(s.text);
    return all;
}

void ScriptedMessages::info(const QString& text) { m_shown.push_back({Kind::Info, {}, text.toStdString()}); }

bool ScriptedMessages::confirm(const QString& text)
{
    m_shown.push_back({Kind::Question, {}, text.toStdString()});
    if (m_answers.empty()) {
        ADD_FAILURE() << "unscripted question: " << text.toStdString();
        return false;
    }
    const bool yes = m_answers.front();
    m_answers.pop_front();
    return yes;
}

void ScriptedMessages::error(const QString& title, const QString& text)
{
    m_shown.push_back({Kind::Error, title.toStdString(), text.toStdString()});
}

}
