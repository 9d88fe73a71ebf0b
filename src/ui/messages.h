// The program's message boxes behind one interface, so a test can read every text
// and answer every question. Texts are shown exactly as given, typos and all.
#pragma once
#include <QString>

namespace ui {

class Messages {
public:
    virtual ~Messages() = default;
    // An information box with one OK button.
    virtual void info(const QString& text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool confirm(const QString& text) = 0;
    // An error box with its own title and one OK button.
    virtual void error(const QString& title, const QString& text) = 0;
};

// The boxes on screen, unless a test has put its own in.
Messages& messages();
// nullptr puts the boxes on screen back. Returns the messages put in before.
Messages* setMessages(Messages* messages);

class BoxMessages final : public Messages {
public:
    void info(const QString& text) override;
    bool confirm(const QString& text) override;
    void error(const QString& title, const QString& text) override;
};

}
