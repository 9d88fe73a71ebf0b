// Saving a rendered report in one of its formats, as the preview's "save" does.
#pragma once
#include "report/rendered.h"

#include <QString>
#include <vector>

namespace report {

struct SaveChoice {
    SaveFormat format;
    QString filter;      // as the file dialog lists it, e.g. "Text file (*.txt)"
    QString extension;   // "txt"
};

// The choices a report offers, PDF first, then text, HTML and comma-separated
// where the report allows them.
std::vector<SaveChoice> saveChoices(SaveFormats formats);

// Text files are UTF-8. The file is replaced whole or not at all: ReportError
// naming the file when it cannot be written, the disk named when it is full.
void saveReport(const RenderedReport& report, SaveFormat format, const QString& path);

}
