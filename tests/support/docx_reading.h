// A .docx file read back the way a word processor sees it: unzipped, every part
// parsed as XML, and what the program's documents hold picked out.
#pragma once
#include <string>
#include <vector>

namespace testsupport {

struct ReadRun {
    std::string text;    // a tab stop reads as '\t'
    int pointSize = 0;   // 0: none given
    bool bold = false;
};

struct ReadParagraph {
    std::string text;
    int pointSize = 0;   // the last run's; 0: none given
    bool bold = false;   // any run bold
    std::vector<ReadRun> runs;
    int tablesBefore = 0;   // tables met before this paragraph
};

struct ReadTable {
    std::vector<std::vector<std::string>> rows;
    std::vector<int> widths;   // points, from the table's grid; 0 where none given
};

struct ReadDocx {
    bool opened = false;      // a zip with a "word/document.xml" that parses
    bool landscape = false;
    std::vector<ReadParagraph> paragraphs;           // outside tables, empty ones left out
    std::vector<std::vector<std::string>> tableRows;  // of the first table
    bool firstRowShaded = false;
    bool firstRowRepeats = false;
    std::vector<ReadTable> tables;

    // The package: the name of every file in it; those that do not parse as XML;
    // those that no content type covers or (other than the package's own files)
    // no relationship points at; and the document defaults of word/styles.xml.
    std::vector<std::string> parts;
    std::vector<std::string> malformedParts;
    std::vector<std::string> untypedParts;
    std::vector<std::string> unrelatedParts;
    std::string defaultFont;
    int defaultPointSize = 0;
};

ReadDocx readDocx(const std::string& path);

}
