// A .docx file read back the way a word processor sees it: unzipped, its body
// parsed as XML, and what the program's documents hold picked out.
#pragma once
#include <string>
#include <vector>

namespace testsupport {

struct ReadParagraph {
    std::string text;
    int pointSize = 0;   // 0: none given
    bool bold = false;
};

struct ReadDocx {
    bool opened = false;      // a zip with a "word/document.xml" that parses
    bool landscape = false;
    std::vector<ReadParagraph> paragraphs;           // outside tables, empty ones left out
    std::vector<std::vector<std::string>> tableRows;  // of the first table
    bool firstRowShaded = false;
    bool firstRowRepeats = false;
};

ReadDocx readDocx(const std::string& path);

}
