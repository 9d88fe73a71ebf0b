/*
 * Asks for a path, lets the caller's function write there and passes the finished file to the
 * desktop, stopping at the first of these steps that does not succeed.
 */
#include "docx_handoff.h"

#include "messages.h"
#include "platform/program_launcher.h"
#include "save_file_question.h"
#include "saved_cursor.h"
#include "store/write_failures.h"

namespace ui {

std::optional<std::string> docxFailure(const std::string& path, const std::error_code& ec)
{
    if (!ec)
        return std::nullopt;
    return store::fileCreateFailure(path, ec);
}

DocxHandOff saveAndOpenDocx(QWidget* parent, const QString& suggestedName, const DocxWrite& write)
{
    const auto path = askSaveFile(parent, QStringLiteral("Write to Word"), suggestedName,
                                  QStringLiteral("Word document (*.docx)"), QStringLiteral("docx"));
    if (!path)
        return DocxHandOff::Cancelled;
    // A value here is the failure's message, so the true branch is the failing one and nothing is
    // opened.
    if (auto failure = write(path->toStdString())) {
        messages().info(QString::fromStdString(*failure));
        return DocxHandOff::NotWritten;
    }
    const platform::Launch opened =
        whileBusy([&] { return platform::launcher().open(path->toStdString(), {}, platform::ShowMode::Normal); });
    // The file is already on disk, so a failed launch is told but leaves the result as Written.
    if (opened != platform::LaunchResult::Started)
        messages().info(QStringLiteral("No program could be started to open ") + *path);
    return DocxHandOff::Written;
}

}
