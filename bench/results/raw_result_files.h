// The baseline of the race result files: the sheet `RaceTemp` read straight from
// SQLite in append order, only the columns the lines use, the head from
// `FixList` and `RaceMap1`, and each row formatted by the engine's own plain
// functions and written with stdio, encoded as the files are. Like the job, each
// file is written aside, synced and renamed, and the three are open for the
// whole pass. SQL lives here only because this is what the export is measured
// against.
#pragma once
#include "raw_file.h"

#include "store/append_rows.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bench {

class RawResultFiles {
public:
    // `folder` holds the tables, one file each; the files go to `out`.
    RawResultFiles(const std::string& folder, std::string out);

    // The tables with the club layout and these rows.
    void createTables(const std::string& organisation, const std::vector<store::FieldValues>& programme,
                      const std::vector<store::FieldValues>& sheet);
    // Writes "<race>.txt", ".csv" and ".htm"; returns the sheet rows written.
    std::int64_t writeFiles(const std::string& race);

private:
    std::string m_folder, m_out;
    std::unique_ptr<RawFile> m_sheet, m_fixed, m_programme;
};

}
