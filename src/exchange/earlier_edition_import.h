// The earlier DOS edition's register files ("NAAMLYS.DBF" members, "WEDAF.DBF"
// race stations, "AFSTANDE.DBF" distances) added to the open organisation's
// registers. These imports only add: a row the register has keeps every field.
// Numbers are read from text or number fields alike. A blank number is one never
// entered and stays empty; an unreadable one, like a missing field, refuses the
// whole file before the first write.
#pragma once
#include "import_dispatch.h"
#include "import_rows.h"

namespace exchange {

// `MemberName` from `Naam`: one leading blank is dropped, and then at most the 29
// characters that follow it are kept.
std::string earlierMemberName(const std::string& naam);

// A number of the earlier edition's files, kept in a text or a number field: a
// whole number or a real; empty when blank. RowProblem when it is no number.
store::Value earlierNumber(const store::Table& source, const char* field, bool whole);

// Imports the open dBASE source (read from its first row) of one of the three kinds.
RegisterImportOutcome importEarlierRegister(ImportKind kind, store::Table& source, const std::string& file,
                                            const ImportPlace& place);

}
