// dBASE files of the earlier edition are read through the same table object as
// our own tables: opening one copies its live rows, in file order, into a
// private table file that the object then walks and searches read-only.
#pragma once
#include "table_def.h"

#include <string>

namespace store {

// The layout a dBASE file maps to: character fields as String of their width,
// numbers with decimals as Float, whole numbers as Integer, dates as Date,
// logicals as String 1. Throws EngineError when the file cannot be read.
TableDef dbaseLayout(const std::string& dbfPath);

// Writes a new table file at tablePath holding the dBASE file's rows; deleted
// rows are left out. Text is read from its bytes as stored (Windows-1252 when
// not UTF-8), leading blanks included, less the padding on the right. A blank
// number field is empty; one holding anything but a number is an EngineError
// naming the row (live rows counted from 1) and the field. A file that lacks
// records its header counts (cut short, or counting more than it holds) is an
// EngineError naming the records missing, and nothing of it is read.
void snapshotDbase(const std::string& dbfPath, const std::string& tablePath);

}
