// The distance sheet `DistanceTemp` as a print makes it: the catalogue's member
// columns and one text column per race station. The station columns are named by
// position, so any station name (one equal to another but for case, or one no
// field may carry) has a column; the print keeps the names for its headers.
#pragma once
#include "store/table_def.h"

#include <cstddef>
#include <string>

namespace catalogue {

// "Station1", "Station2", ...: the column of the k-th station, counted from 1.
std::string distanceSheetColumn(std::size_t k);

store::TableDef distanceSheetDef(std::size_t stations);

}
