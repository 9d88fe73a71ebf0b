// Tables a pass keeps open from their first use to its end. The last close of a
// file writes its log back into it and syncs it; a pass that opens a table again
// for each scheme and race would pay that each time. A table is held only once
// the pass has opened it itself, so every error still arises where it did.
#pragma once
#include "store/table.h"

#include <map>
#include <memory>
#include <string>

namespace schemes {

class HeldTables {
public:
    explicit HeldTables(std::string database);

    // Keeps `table` open until this object goes; a table held already stays as it is.
    void hold(const std::string& table);

private:
    std::string m_database;
    std::map<std::string, std::unique_ptr<store::Table>> m_tables;
};

}
