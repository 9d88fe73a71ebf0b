// The baselines of three printing-menu jobs, straight against SQLite: one file
// per table with the catalogue's columns and indexes, kept open as long as the
// job could keep them. One member's certificate over every settled race (the
// limit walks and the numbering keeping the marks per race, the selection into
// `RaceTemp3` in one unit, the final numbering per race); the distance sheet of
// a club (the stations, the sheet file made anew, one lookup per member and
// station, the rows in one unit); a year extracted from a race file (the file
// copied, checked, filtered by a delete walk in one unit, its index names
// rewritten, renamed into place). Texts come from the engines' plain functions.
// SQL lives here only because this is what the engines are measured against.
#pragma once
#include "raw_file.h"

#include "store/append_rows.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bench {

using TableRows = std::map<std::string, std::vector<store::FieldValues>>;

class RawPrintingMenu {
public:
    explicit RawPrintingMenu(std::string folder);
    ~RawPrintingMenu();
    RawPrintingMenu(const RawPrintingMenu&) = delete;
    RawPrintingMenu& operator=(const RawPrintingMenu&) = delete;

    // The tables with these rows: a name in `races` is a race file, the others
    // take their catalogue layout at club level.
    void createTables(const TableRows& rows, const std::vector<std::string>& races);

    // Returns the placings listed.
    std::int64_t certificate(const std::string& memNo, std::int64_t places);
    int certificateYear() const { return m_certificateYear; }   // of the last settled race
    // Returns the sheet rows written.
    std::int64_t distanceSheet(const std::string& club);
    // Returns the rows the copy kept; -1 when no copy was made.
    std::int64_t extractYear(const std::string& race, const std::string& year, const std::string& shortYear);

private:
    RawFile& file(const std::string& table);
    std::vector<std::string> settledRaces();
    void renumberSpes(RawFile& race, bool keepMarks);

    std::string m_folder;
    int m_certificateYear = 0;
    std::map<std::string, std::unique_ptr<RawFile>> m_files;
};

}
