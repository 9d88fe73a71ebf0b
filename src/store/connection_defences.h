// Every SQLite connection of the store distrusts the file it opens: a table file
// may come from another organisation or be laid in the club's folder by anyone,
// and SQL stored in it must not run with this program's rights or without bound.
#pragma once

struct sqlite3;

namespace store {

// Defensive mode on (no SQL that deliberately damages a file), the schema not
// trusted (functions and virtual tables it names run only where harmless),
// nothing attached, and statement and value sizes bounded well above anything
// the store itself makes. False when SQLite refuses a setting; the connection
// must not be used then.
bool defendConnection(sqlite3* db);

}
