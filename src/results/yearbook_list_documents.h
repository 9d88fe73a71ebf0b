// The year book's lists as word-processor documents: a heading, then each row's
// lines in the list's key order, all at 10 points, tabs between the columns. The
// blank paragraphs are kept where the document's layout has them (after the
// heading, and between the club bands' and the CU bands' rows).
#pragma once
#include "platform/docx_writer.h"
#include "yearbook_lists.h"

#include <string>

namespace results {

// Reads the list's table in `database` through a table object of its own, so
// the window's rows stay where they stand.
platform::DocxDocument listDocument(const std::string& database, YearBookList list);

// The file name the save question suggests: "<list>.docx".
std::string listDocumentName(YearBookList list);

}
