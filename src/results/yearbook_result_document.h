// The year book's result document: per race a heading, a counts line and a
// table of the race's birds in velocity order, from `OldBirdResult`, written as
// a .docx file. The imported rows are consumed only once the file is written.
#pragma once
#include "platform/docx_writer.h"
#include "yearbook_imports.h"

#include <string>

namespace results {

// The document of what `OldBirdResult` holds now; `Wordgrid` is left holding the
// last race's rows. Empty results give the (empty) title alone.
platform::DocxDocument yearbookResultDocument(const YearbookPlace& place);

struct ResultDocumentOutcome {
    bool written = false;
    std::string message;   // when not written: names the file; OldBirdResult kept
};

// Writes the document to `path` (replacing a file there), then empties
// `OldBirdResult`. A failed write leaves `OldBirdResult` as it was.
ResultDocumentOutcome writeYearbookResultDocument(const YearbookPlace& place, const std::string& path);

}
