// The baseline of a club's separate page: the same reads and writes straight
// against SQLite, one file per table with the catalogue's columns and indexes.
// The race file read in velocity order for the pools and again for the
// nominations, and in member order for the averages; the progressive balances
// paid and the changed ones updated; each average ranked through
// `NominationTemp1` filled in one transaction and emptied; the sheet emptied and
// filled in one transaction; the captions. Rows are made by the engine's own
// plain functions, or their plain equivalent where the engine keeps them to
// itself. SQL lives here only because this is what the page is measured against.
#pragma once
#include "raw_file.h"

#include "store/append_rows.h"
#include "store/money.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bench {

class RawSeparatePage {
public:
    explicit RawSeparatePage(std::string folder);

    // The tables in the club's layout with these rows.
    void createTables(const std::string& race, const std::map<std::string, std::vector<store::FieldValues>>& rows);
    // Every progressive balance set to `balance`, as before the page paid from them.
    void resetBalances(store::Money balance);
    // Builds the page with all three sections apart; returns the sheet rows written.
    std::int64_t buildPage(const std::string& race);

    // Each sheet row in append order as "name|position|velocity|payout".
    std::vector<std::string> sheetLines();
    const std::string& folder() const { return m_folder; }

private:
    RawFile& file(const std::string& table);

    std::string m_folder;
    std::map<std::string, std::unique_ptr<RawFile>> m_files;
};

}
