// What a typed organisation name must be: it becomes a registry key of at most 30
// characters and, unchanged, the name of the organisation's folder.
#pragma once
#include <QString>
#include <optional>

namespace organisation {

inline constexpr int maxOrganisationName = 30;

// One folder name: not empty, not "." or "..", no path separator, no control character.
bool isPlainFolderName(const QString& name);

// The message refusing the name, or nothing when the name will do.
std::optional<QString> organisationNameProblem(const QString& name);

// The message refusing to open an organisation listed under this name, or nothing.
// A registry row may hold what nobody could type ("../../elsewhere"): such a name
// is listed, but opening it would reach outside the level folder.
std::optional<QString> listedNameProblem(const QString& name);

}
