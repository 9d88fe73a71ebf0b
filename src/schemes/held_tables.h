// Tables a job keeps open from their first use to its end. The last close of a
// file writes its log back into it and syncs it; a job that opens a table again
// for each pass, scheme or race would pay that each time. A table is held only
// once the job has opened it itself, so every error still arises where it did.
#pragma once
#include "store/table.h"

#include <map>
#include <memory>
#include <string>

namespace schemes {

class HeldTables {
public:
    // Keeps `table` of `database` open until this object goes; a table held
    // already stays as it is.
    void hold(const std::string& database, const std::string& table);

private:
    std::map<std::pair<std::string, std::string>, std::unique_ptr<store::Table>> m_tables;
};

}
