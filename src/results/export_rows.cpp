/*
 * Turns one result row into its line for each of the three race result files, and builds the lines
 * that stand around those rows. prepareExportRow comes first and does the cutting and padding
 * once; textLine, csvLine and htmlCells then only join its values with their own separators. A
 * file's head and its rows must be given the same `club` flag, since each leaves out the
 * organisation column by it. No state is kept between calls and nothing is written to disk here:
 * callers get strings back.
 */
#include "export_rows.h"

#include <QString>

namespace results {

namespace {

using namespace cells;

// Widths count characters: a name may hold letters beyond ASCII.
int length(const std::string& text) { return static_cast<int>(QString::fromStdString(text).size()); }
// Cuts by QString characters, not bytes, so a two-byte UTF-8 letter is not split in the middle.
std::string first(const std::string& text, int count) { return QString::fromStdString(text).left(count).toStdString(); }

// Text of 1..width-1 characters filled up to `width`; empty and full text unchanged.
std::string padRight(const std::string& text, int width)
{
    const int n = length(text);
    return n > 0 && n < width ? text + std::string(static_cast<std::size_t>(width - n), ' ') : text;
}
std::string padLeft(const std::string& text, int width)
{
    // Text longer than the width comes back whole: a position of 1234 at width 3 pushes the rest
    // of its text line one place right.
    const int n = length(text);
    return n > 0 && n < width ? std::string(static_cast<std::size_t>(width - n), ' ') + text : text;
}

// Commas stand only between the values here, whereas csvLine also ends its line with one.
std::string csvValues(const std::vector<std::string>& values)
{
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i)
        line += (i ? "," : "") + csvQuoted(values[i]);
    return line;
}

}

std::string htmlEscaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // One pass over the input, so the "&" of an entity just written is not escaped again. The
    // bytes of UTF-8 letters beyond ASCII cannot equal these four characters and pass through
    // unchanged.
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string csvQuoted(const std::string& value)
{
    std::string out = "\"";
    for (const char c : value)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

ExportRow prepareExportRow(const ExportSource& s)
{
    ExportRow r;
    r.pos = padLeft(std::to_string(s.position), 3);
    // The two lofts headings run past the name column; every other name is cut.
    r.name = first(s.memberName, 10) == "LOFTS THAT" ? s.memberName : padRight(first(s.memberName, 20), 20);
    r.org = padRight(first(s.orgName, 8), 8);
    // A two-character year is widened to four so that it lines up with a full one: "05" becomes "
    // 05". The trim below takes those blanks off again for `csvYear`.
    r.year = length(s.year) == 2 ? "  " + s.year : s.year;
    r.csvYear = QString::fromStdString(r.year).trimmed().toStdString();
    if (!r.csvYear.empty() && r.csvYear.front() == '0')
        r.csvYear = "20" + r.csvYear;
    r.letters = padRight(first(s.letters, 7), 7);
    r.ring = padLeft(s.ringNo, 7);
    // A blank keeps the one-character column in the text line when there is no sex.
    r.sex = s.birdSex.empty() ? " " : s.birdSex;
    r.ship = std::to_string(s.birdsShipped);
    r.dist = s.distance;
    r.var = padLeft(s.clockVar, 4);
    r.clock = s.clockTime;
    r.toWin = s.toWin;
    r.vel = s.velocity;
    r.nom = s.nomination;
    return r;
}

std::string textLine(const ExportRow& r, bool club)
{
    std::string line = r.pos + "   " + r.name + " ";
    if (!club)
        line += r.org + " ";
    // Letters and ring stand together without a separator because their own padding parts them:
    // "AB" and "1234" give "AB", eight blanks, "1234". The `toWin` value is left out of the text
    // file.
    return line + r.year + " " + r.letters + r.ring + "  " + r.sex + "  " + r.ship + "  " + r.dist + " " + r.var
        + "  " + r.clock + "  " + r.vel + "  " + r.nom;
}

std::string csvLine(const ExportRow& r, bool club)
{
    std::vector<std::string> values{r.pos, r.name};
    if (!club)
        values.push_back(r.org);
    // This order must stay that of the column names in csvHead, or values land under the wrong
    // heading.
    for (const std::string* v : {&r.csvYear, &r.letters, &r.ring, &r.sex, &r.ship, &r.dist, &r.var, &r.clock,
                                 &r.toWin, &r.vel, &r.nom})
        values.push_back(*v);
    std::string line;
    for (const std::string& v : values)
        line += csvQuoted(v) + ",";
    return line;
}

std::string htmlCells(const ExportRow& r, bool club)
{
    const auto e = htmlEscaped;
    std::string line = CO + e(r.pos) + SP + e(r.name) + NW;
    if (!club)
        line += e(r.org) + NW;
    // Values are escaped one by one because the pieces between them are markup. SP, SC and NW each
    // close a cell and open the next, so the line has to begin with CO and finish with EN. Year,
    // letters and ring share one cell.
    return line + e(r.csvYear + r.letters + r.ring) + SC + e(r.sex) + SC + e(r.ship) + SC + e(r.dist) + SC + e(r.var)
        + SC + e(r.clock) + SP + e(r.toWin) + SC + e(r.vel) + SP + e(r.nom) + EN;
}

std::vector<std::string> textHead(const ExportHead& h, bool club)
{
    const std::string indent(20, ' ');
    return {indent + h.organisation,
            "",
            indent + h.raceName,
            "",
            "Release Date Time: " + h.release + "              Members/Flyers: " + h.members + "    " + "Birds: "
                + h.birds,
            "",
            club ? "Pos    Fancier                   Bird Detail   Sex Ship Distance  Var Clock Time Velocity  Nom"
                 : "Pos    Fancier             OrgName      Bird Detail     Sex Ship Distance  Var Clock Time "
                   "Velocity Nom"};
}

std::vector<std::string> csvHead(const ExportHead& h, bool club)
{
    std::vector<std::string> header{"Pos", "Fancier"};
    if (!club)
        header.push_back("OrgName");
    for (const char* v : {"Year", "Letters", "RingNo", "Sex", "Ship", "Distance", "Var", "Clock Time", "To Win",
                          "Velocity", "Nom"})
        header.push_back(v);
    // The empty first value moves the organisation and the race name into the second column, above
    // the fanciers' names.
    return {csvValues({"", h.organisation}),
            "",
            csvValues({"", h.raceName}),
            "",
            csvValues({"Release: ", h.release, "Members: " + h.members, "", "Birds: " + h.birds}),
            "",
            csvValues(header)};
}

std::vector<std::string> htmlPageStart(const std::string& organisation, const std::string& title)
{
    return {"<HTML>", "<BODY>", "<H2><B><CENTER>" + htmlEscaped(organisation) + "</CENTER></B></H2>",
            "<H1><CENTER>" + htmlEscaped(title) + "</CENTER></H1>"};
}

std::vector<std::string> htmlPageEnd() { return {"</TABLE>", "</BODY>", "</HTML>"}; }

std::vector<std::string> htmlHead(const ExportHead& h, bool club)
{
    std::vector<std::string> lines = htmlPageStart(h.organisation, h.raceName);
    const std::string header = std::string("<TH>Pos</TH><TH>Fancier</TH>") + (club ? "" : "<TH>OrgName</TH>")
        + "<TH>Bird Detail</TH><TH>Sex</TH><TH>Ship</TH><TH>Distance</TH><TH>Var</TH><TH>Clock Time</TH>"
          "<TH>To Win</TH><TH>Velocity</TH><TH>Nom</TH>";
    // The table with the release and totals is closed at once. The result table is left open after
    // its header row, for the rows to follow and htmlPageEnd to close.
    for (const std::string& line :
         {std::string(htmlTable2), std::string("<TR>"),
          "<TH>Release:" + htmlEscaped(h.release) + "</TH><TH>Members:" + htmlEscaped(h.members)
              + "</TH><TH>Birds:" + htmlEscaped(h.birds) + "</TH>",
          std::string("</TR>"), std::string("</TABLE>"), std::string(htmlTable0), std::string("<TR>"), header,
          std::string("</TR>")})
        lines.push_back(line);
    return lines;
}

}
