// The baseline of the scheme results window's builds, straight against SQLite
// with the store's layout (one file per table, RawFile): the points sheet made
// anew and filled column by column, the averages list of a one-bird scheme and a
// UPR ace list. The same reads and writes as the builders: a keyed search where
// they search, one statement per row where they post one, one transaction on the
// list or sheet it writes.
#pragma once
#include "club_tables.h"

#include <cstdint>
#include <string>

namespace bench {

class RawSchemeResults {
public:
    explicit RawSchemeResults(std::string folder);

    // Every table the builds read or write, created empty in the club layout.
    void create() const;
    void fill(const Tables& tables) const;
    std::int64_t rows(const std::string& table) const;

    // The sheet of the scheme: its own races when it lists them (whole numbers),
    // else the flown normal programme races (real values).
    void pointsSheet(const std::string& scheme) const;
    void averages(const std::string& scheme) const;
    // The members of the sex whose `races` lowest-rated rows of `subName` average
    // at least `minimum`, listed lowest average first.
    void aceList(const std::string& scheme, const std::string& subName, int races, double minimum,
                 const std::string& sex) const;

private:
    std::string path(const std::string& table) const;
    std::string m_folder;
};

}
