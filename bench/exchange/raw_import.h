// The baseline of taking another organisation's register files in: the open
// organisation's tables in plain SQLite files of the same layout and indexes
// (`<table>.sqlite` in one folder), the other organisation's file read once, only
// the columns the import writes, checked whole before the first write, then each
// target table written in one transaction. A file of this edition is read where
// it lies, opened immutable so that nothing is ever written beside it; a dBASE
// file is read with shapelib.
#pragma once
#include "store/table_def.h"

#include <cstdint>
#include <string>
#include <utility>

namespace bench {

class RawImport {
public:
    explicit RawImport(std::string folder) : m_folder(std::move(folder)) {}
    std::string path(const std::string& table) const { return m_folder + "/" + table + ".sqlite"; }

    // A member file into a division: a member on file is overwritten, a missing one
    // added with its club joining `Clubs` once; then members without a name go and
    // every member gets a distance row for every station, all one unit: each file
    // in one transaction committed at the end. Returns the members written, or -1
    // when a value does not fit.
    int importMembers(const std::string& sourcePath, const store::TableDef& members) const;
    // A bird register file: a bird on file is overwritten, a missing one added.
    // Returns the birds written, or -1 when a value does not fit.
    int importBirds(const std::string& sourcePath, const store::TableDef& birds) const;
    // A member file of the earlier edition: only members not on file are added.
    // Returns the members added, or -1 when a field is missing, a number blank or
    // a value does not fit.
    int importEarlierMembers(const std::string& dbfPath, const store::TableDef& members) const;

    std::int64_t rowCount(const std::string& table) const;

private:
    std::string m_folder;
};

}
