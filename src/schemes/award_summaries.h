// The season's champions of one award table: every bird (ring) or loft (member
// and club) summed over its best races, in the table's index order. The CRPU
// summary goes to `SumBird` with a group by the average size of the counted
// races; the UPR summary to `USumBird`, with the minimum total distances; the
// CRPU detail of one entry to `BirdDetail`. Nothing is written to award tables.
#pragma once
#include "award_keys.h"

#include <cstdint>
#include <string>
#include <vector>

namespace schemes {

// "Group1" .. "Group5" by the average flyers of the counted races: above 2 to 7,
// above 7 to 11, above 11 to 15, above 15 to 19, above 19 ("" for 2 or fewer).
std::string averageGroup(double averageFlyers);
// A single race's class by its flyers: "Group 1" (3-7) .. "Group 5" (20 and more);
// "" below 3.
std::string raceGroup(std::int64_t flyers);

// Empties `SumBird` and fills it: per entry, in order, rows with more than 2
// flyers are counted until the key's c; an entry with none counted gets no row. A
// bird's row keeps 25 characters of the club's name, a loft's the whole name and
// empty ring fields. Returns the title: the group of the leading entry (highest
// points) followed by the key's text, so an empty table gives ": Champion...".
std::string crpuSummary(const std::string& database, const AwardKey& key);

// Empties `USumBird` and fills it: per entry, rows in order until c are counted,
// a row taken back when it is the c-th and the total distance falls short (the
// "All" awards also want a race below the short bound and one above the long
// bound among those taken); each row is taken at most once. An entry is listed
// with points above 0 and at least m races; a bird's texts carry three decimals,
// a loft's two. Returns the UPR title. A key without a UPR award writes nothing.
std::string uprSummary(const std::string& database, const AwardKey& key);

// One summary row, as the grid shows it.
struct SummaryEntry {
    std::string flyer, clubName, bandNo, letters, year, points;
    std::int64_t races = 0;
};

// Empties `BirdDetail` and fills it with the entry's first `races` counted rows
// of the CRPU table (the rows its summary added up). Returns the detail's heading.
std::string crpuDetail(const std::string& database, const AwardKey& key, const SummaryEntry& entry);

// What a document's table of the summary holds below its heading row: one row
// per record of the table, in the order of the index; the first `limit` carry
// the shown text of these fields, the rows past them stay empty.
std::vector<std::vector<std::string>> summaryRows(const std::string& database, const std::string& table,
                                                  const std::string& index, const std::vector<std::string>& fields,
                                                  std::int64_t limit);

}
