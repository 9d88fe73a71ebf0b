// The race result files' lines: each result sheet row's values prepared once to
// the fixed widths the text file lines up by, then written as a ".txt" line, a
// ".csv" line and a ".htm" row. Texts are UTF-8 here; the writer encodes them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace results {

// One `RaceTemp` row as read: numbers and times already as their texts.
struct ExportSource {
    std::int64_t position = 0;
    std::string memberName, orgName, year, letters, ringNo, birdSex;
    std::int64_t birdsShipped = 0;
    std::string distance, clockVar;
    std::string clockTime;   // "hh:mm:ss", empty when not set
    std::string toWin, velocity, nomination;
};

// The values of a row after their preparation; `csvYear` is the year as the
// ".csv" and ".htm" write it ("05" becomes "2005").
struct ExportRow {
    std::string pos, name, org, year, csvYear, letters, ring, sex, ship, dist, var, clock, toWin, vel, nom;
};

ExportRow prepareExportRow(const ExportSource& source);

// `club`: the organisation is a club, whose lines have no `OrgName` column.
std::string textLine(const ExportRow& row, bool club);
// Every value quoted (a quote inside doubled), each followed by a comma.
std::string csvLine(const ExportRow& row, bool club);
// The row's line of cells; every value HTML-escaped.
std::string htmlCells(const ExportRow& row, bool club);

// The head every file begins with.
struct ExportHead {
    std::string organisation, raceName;
    std::string release;            // the first row's release date and time, or empty
    std::string members, birds;     // the race's totals, empty when it has no programme row
};
std::vector<std::string> textHead(const ExportHead& head, bool club);
std::vector<std::string> csvHead(const ExportHead& head, bool club);
// The page's opening lines up to the column headers.
std::vector<std::string> htmlHead(const ExportHead& head, bool club);

// The opening lines of any page: organisation and title, escaped.
std::vector<std::string> htmlPageStart(const std::string& organisation, const std::string& title);
std::vector<std::string> htmlPageEnd();
// & < > " as entities; nothing else changes.
std::string htmlEscaped(const std::string& text);
// A value between double quotes, a quote inside doubled.
std::string csvQuoted(const std::string& value);

// The cell pieces the pages' rows are written with.
namespace cells {
inline constexpr const char* CO = "<TD align=\"center\">";
inline constexpr const char* SP = "</TD><TD>";
inline constexpr const char* SC = "</TD><TD align=\"center\">";
inline constexpr const char* NW = "</TD><TD nowrap>";
inline constexpr const char* EN = "</TD>";
}

inline constexpr const char* htmlTable0 =
    "<TABLE border align=center cellSpacing=0 cellPadding=0 width=\"100%\" border=0>";
inline constexpr const char* htmlTable2 =
    "<TABLE border align=center cellSpacing=0 cellPadding=\"2\" width=\"100%\" border=0>";

}
