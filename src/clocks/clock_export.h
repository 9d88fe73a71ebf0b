// "Export File": the clock table's file copied for a computer elsewhere, which
// reads it from the folder it is given.
#pragma once
#include <optional>
#include <string>

namespace clocks {

inline constexpr const char* clockTableFile = "ElectronicClocks3.db";

// Copies the organisation folder's "ElectronicClocks3.db" into the folder under the
// same name, replacing a file there whole or not at all. nullopt once copied; the
// refusal, nothing copied, when the folder chosen is the organisation's own (the
// source and the destination are one file). Throws store::EngineError naming the
// path that could not be read or written, the disk named when it is full.
std::optional<std::string> exportClockTable(const std::string& organisationFolder, const std::string& targetFolder);

// The refusal of a copy of the clock data onto itself.
std::string sameClockFileText(const std::string& path);

}
