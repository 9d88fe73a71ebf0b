// The baseline: the registers' tables in plain SQLite, one file per table with the
// same fields and indexes, and the member register's table jobs done on them with
// prepared statements: the same rows read and written, in the same units. SQL
// lives here only because this is what the registers are measured against.
#pragma once
#include "club_tables.h"
#include "raw_file.h"

#include <string>
#include <utility>

namespace bench {

class RawUnit;

// The jobs, over the files `<table>.sqlite` of one folder.
class RawRegisters {
public:
    explicit RawRegisters(std::string folder) : m_folder(std::move(folder)) {}
    std::string path(const std::string& table) const { return m_folder + "/" + table + ".sqlite"; }

    // The table's file laid out as the table is in `storeFolder` (which must hold
    // it), with the rows appended.
    void copyTable(const std::string& storeFolder, const std::string& table, const Rows& rows = {}) const;
    // The same for each table of `tables`.
    void copyTables(const std::string& storeFolder, const Tables& tables) const;

    // Every member and station pair without a distance row gets one; returns the rows
    // appended. Inside a job's `unit` the members are read and the rows written through it.
    int completeDistances(RawUnit* unit = nullptr) const;
    // Deletes the rows of `table` whose field is empty, in one transaction (the
    // `unit`'s when given); returns how many.
    int purgeBlank(const std::string& table, const std::string& field, RawUnit* unit = nullptr) const;
    int purgeDistances(const std::string& field) const { return purgeBlank("DistanceRecord", field); }
    // The member's rows in the settled race files and the four registers get the new number and name.
    int changeMember(const std::string& oldNo, const std::string& newNo, const std::string& newName) const;
    // Every member with a loft and station with co-ordinates: the stored distance by
    // `formula` in kilometres, one keyed update per pair, in one transaction;
    // returns the rows updated.
    int coordinateDistances(const std::string& formula) const;
    // Through the first `BreakPoint` row: each station's `BreakDistance` by keyed
    // update, then each pair's sum of it and the loft's distance to the break point;
    // the two files' transactions committed at the end. Returns the rows updated.
    int breakPointDistances(const std::string& formula) const;

private:
    std::string m_folder;
};

}
