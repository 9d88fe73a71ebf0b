/*
 * Asks for a save path through a replaceable question object, completes its extension and
 * remembers its folder for the next call. The installed object is held by plain pointer and not
 * owned, so it must stay alive until another or nullptr replaces it.
 */
#include "save_file_question.h"

#include "platform/folders.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileDialog>

namespace ui {

namespace {

class DialogQuestion final : public SaveFileQuestion {
public:
    std::optional<QString> ask(QWidget* parent, const QString& title, const QString& suggestedPath,
                               const QString& filter) override
    {
        const QString path = QFileDialog::getSaveFileName(parent, title, suggestedPath, filter);
        // Qt returns an empty string on cancel.
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }
};

SaveFileQuestion* installedQuestion = nullptr;
QString lastFolder;

SaveFileQuestion& question()
{
    static DialogQuestion dialog;
    return installedQuestion ? *installedQuestion : dialog;
}

}

std::optional<QString> askSaveFile(QWidget* parent, const QString& title, const QString& suggestedName,
                                   const QString& filter, const QString& extension)
{
    const QString folder = lastFolder.isEmpty() ? QDir::homePath() : lastFolder;
    // cleanPath drops the doubled slash when the folder already ends in one: C:/ and list.txt give
    // C:/list.txt.
    std::optional<QString> path = question().ask(parent, title, QDir::cleanPath(folder + u'/' + suggestedName), filter);
    if (!path)
        return std::nullopt;
    *path = QString::fromStdString(platform::withExtension(path->toStdString(), extension.toStdString()));
    // Reached only with a chosen path, so a cancelled question leaves the remembered folder as it
    // was.
    lastFolder = QString::fromStdString(platform::folderOf(path->toStdString()));
    return path;
}

void setSaveFileQuestion(SaveFileQuestion* q) { installedQuestion = q; }

}
