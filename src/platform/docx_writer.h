// A word-processing document written as an Office Open XML (.docx) file:
// paragraphs with a size and weight, and tables whose first row can stand out as
// a heading, on a portrait or landscape page. Enough for the program's reports
// that go to a word processor; no styles beyond that.
#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

struct DocxParagraph {
    std::string text;       // UTF-8
    int pointSize = 0;      // 0: the document's default
    bool bold = false;
};

struct DocxTable {
    std::vector<std::vector<std::string>> rows;   // cells as text; short rows are padded
    bool headingRow = true;                       // the first row shaded, bold and repeated on each page
};

struct DocxDocument {
    bool landscape = false;   // A4
    std::vector<std::variant<DocxParagraph, DocxTable>> blocks;
};

// Writes the document, replacing any file at `path`. nullopt when written;
// otherwise "Cannot create file " and the path (nothing left behind).
std::optional<std::string> writeDocx(const std::string& path, const DocxDocument& document);

// The document body's XML alone (the "word/document.xml" part), for the writer
// and for readers that check what it holds.
std::string docxBodyXml(const DocxDocument& document);

}
