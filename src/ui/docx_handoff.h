// A document for the word processor, written where the user names it and handed
// to the desktop's program for .docx files. Every failure is told to the user;
// the caller only learns whether the file was written.
#pragma once
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <system_error>

class QWidget;

namespace ui {

enum class DocxHandOff {
    Cancelled,    // the user named no file
    NotWritten,   // told
    Written,      // on disk; a program that would not start to open it has been told
};

// Writes the file at the path given: nullopt when written, else what to tell.
using DocxWrite = std::function<std::optional<std::string>(const std::string& path)>;

// What to tell of platform::writeDocx's answer for `path`: nullopt when written;
// else the disk named full, or "Cannot create file " and the path, and why.
std::optional<std::string> docxFailure(const std::string& path, const std::error_code& ec);

// Asks where (`suggestedName` in the folder last used), then writes (so nothing
// is read for a cancelled question) and opens the file.
DocxHandOff saveAndOpenDocx(QWidget* parent, const QString& suggestedName, const DocxWrite& write);

}
