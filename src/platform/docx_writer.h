// A word-processing document written as an Office Open XML (.docx) file:
// paragraphs with a size and weight, and tables whose first row can stand out as
// a heading, on a portrait or landscape page. Enough for the program's reports
// that go to a word processor; no styles beyond that.
#pragma once
#include <string>
#include <system_error>
#include <variant>
#include <vector>

namespace platform {

// Text is UTF-8; a tab character is a tab stop, not a blank.
struct DocxRun {
    std::string text;
    bool bold = false;
};

struct DocxParagraph {
    std::string text;
    int pointSize = 0;      // 0: the document's default
    bool bold = false;
    std::vector<DocxRun> more{};   // further runs after `text`, in the paragraph's size
};

struct DocxTable {
    std::vector<std::vector<std::string>> rows;   // cells as text; short rows are padded
    bool headingRow = true;                       // the first row shaded, bold and repeated on each page
    std::vector<int> columnWidths{};              // points, first column first; empty: fitted to the text
};

struct DocxDocument {
    bool landscape = false;   // A4
    std::string fontName;     // of the whole document; empty: the word processor's default
    int pointSize = 0;        // of the whole document; 0: the word processor's default
    std::vector<std::variant<DocxParagraph, DocxTable>> blocks;
};

// Writes the document whole at `path` (writeWholeFile): a file already there is
// replaced whole or kept as it was, and nothing is left beside. Empty when
// written; otherwise the system's error of the write that failed, or
// not_enough_memory when the archive could not be made.
std::error_code writeDocx(const std::string& path, const DocxDocument& document);

// The document body's XML alone (the "word/document.xml" part), for the writer
// and for readers that check what it holds.
std::string docxBodyXml(const DocxDocument& document);

}
