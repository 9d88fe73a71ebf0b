// "Export File": the clock table's file copied for a computer elsewhere, which
// reads it from the folder it is given.
#pragma once
#include <string>

namespace clocks {

inline constexpr const char* clockTableFile = "ElectronicClocks3.db";

// Copies the organisation folder's "ElectronicClocks3.db" into the folder under the
// same name, replacing a file there. Throws store::EngineError naming the path
// that could not be read or written.
void exportClockTable(const std::string& organisationFolder, const std::string& targetFolder);

}
