// The platform's own dialogs. A file name typed without an extension gets the
// one of the chosen format.
#include "report/preview_dialogs.h"
#include "platform/paths.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

namespace report {

// Puts the preview's questions to the user through Qt's print, file and message dialogs, each of
// which blocks until it is answered. askPrint leaves the user's choices in the caller's printer,
// while askSaveFile turns the chosen filter back into a format and a path with that format's
// extension.
bool QtPreviewDialogs::askPrint(QWidget* parent, QPrinter& printer, int pageCount)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, pageCount);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<PreviewDialogs::SaveTarget> QtPreviewDialogs::askSaveFile(
    QWidget* parent, const std::vector<SaveChoice>& choices, const QString& suggestedName)
{
    QStringList filters;
    for (const SaveChoice& c : choices)
        filters << c.filter;
    // value(0) gives an empty string when there are no choices, where first() would need a filled
    // list.
    QString selected = filters.value(0);
    QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Save Report"), suggestedName,
                                                filters.join(QStringLiteral(";;")), &selected);
    if (path.isEmpty())
        return std::nullopt;
    // The dialog tells the chosen filter only as its text, so the format is found by comparing
    // texts; filters must therefore differ from each other.
    for (const SaveChoice& c : choices) {
        if (c.filter != selected)
            continue;
        path = QString::fromStdString(platform::withExtension(path.toStdString(), c.extension.toStdString()));
        return SaveTarget{path, c.format};
    }
    return std::nullopt;
}

void QtPreviewDialogs::warn(QWidget* parent, const QString& message)
{
    QMessageBox::warning(parent, QStringLiteral("Print Preview"), message);
}

}
