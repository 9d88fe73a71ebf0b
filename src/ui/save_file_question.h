// The question where to save a file the program writes for another program (a
// document for the word processor, say): the platform's save dialog, unless a
// test has put its own answer in. It starts in the folder last used for such a
// file in this run and gives a typed name without extension the filter's one.
#pragma once
#include <QString>

#include <optional>

class QWidget;

namespace ui {

class SaveFileQuestion {
public:
    virtual ~SaveFileQuestion() = default;
    // The chosen path, or nullopt when the user cancels. `suggestedPath` is the
    // folder last used joined with the suggested name.
    virtual std::optional<QString> ask(QWidget* parent, const QString& title, const QString& suggestedPath,
                                       const QString& filter) = 0;
};

// `suggestedName` in the folder last used (the home folder at first); the
// extension (without the dot) added when the chosen name has none, and the
// chosen folder remembered.
std::optional<QString> askSaveFile(QWidget* parent, const QString& title, const QString& suggestedName,
                                   const QString& filter, const QString& extension);

// nullptr puts the platform's dialog back.
void setSaveFileQuestion(SaveFileQuestion* question);

}
