// A dBASE file of the earlier edition made for a benchmark with shapelib, which
// both the import and its raw baseline then read.
#pragma once
#include <shapefil.h>

#include <initializer_list>
#include <string>

namespace bench {

struct DbfField {
    const char* name;
    DBFFieldType type;
    int width, decimals;
};

// A new file at `path` with the fields, for the caller to fill and close;
// throws std::runtime_error when it cannot be made.
DBFHandle createDbf(const std::string& path, std::initializer_list<DbfField> fields);

}
