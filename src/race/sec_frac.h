// A bird's "Sec Frac", the fraction of the second of its clock time ("00".."06"),
// as race files keep it. Files made now hold it in a field of its own, `SecFrac`,
// so `NationalNom` holds only the national nominations. A file made before that
// field kept it in `NationalNom`, which a national string then overwrote: there it
// is read only when `NationalNom` is exactly "00".."06". Every writer and reader of
// the Sec Frac goes through these.
#pragma once
#include <string>

namespace store {
class Table;
}

namespace race {

inline constexpr const char* kSecFracField = "SecFrac";

// As the race entry and the clock import take it: an empty text or "0" is "00";
// anything else stays as typed (only "01".."06" lower a velocity).
std::string normalisedSecFrac(const std::string& typed);

// True when the race file has the `SecFrac` field. The table must be open.
bool hasSecFracField(const store::Table& raceFile);

// The current row's Sec Frac: its `SecFrac`; in a file without that field its
// `NationalNom` when that is exactly "00".."06", otherwise "".
std::string readSecFrac(const store::Table& raceFile);

// Puts the Sec Frac into the row being edited or appended: `SecFrac`, or
// `NationalNom` in a file without that field.
void writeSecFrac(store::Table& raceFile, const std::string& secFrac);

// The recalculation's rule for a row with nothing stored: "00" into the row being
// edited when the stored text is empty (in an older file only an empty
// `NationalNom`, so a national string is never overwritten). True when written.
bool fillEmptySecFrac(store::Table& raceFile);

// For a row copied by field name from a race file made before `SecFrac` into one
// that has it (a table repair, a results import): the Sec Frac the old row kept in
// `NationalNom` moves to `SecFrac` of the row being filled in `to`, and
// `NationalNom` is left to the national string. Nothing happens unless `from`
// lacks the field and `to` has it.
void carrySecFracOver(const store::Table& from, store::Table& to);

}
