// The e-mail staging folder "c:\APavorin": the files of one hand-off wait there
// for the user to attach them by hand in the mail program. Each hand-off starts
// from a folder without files, so nothing of an earlier mail goes along unseen;
// a table repair's saved copies are no mail's and are never among them
// (platform/repair_files.h).
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace exchange {

// The body of every hand-off's mail.
inline constexpr const char* attachStagedText = "Click on Insert/Attachment and go to C:\\APavorin. Select all the files";

// Where "c:\APavorin" lives under the base folder.
std::string stagingFolder(const std::string& baseFolder);

// Removes every regular file of the folder, reached by the walk (path_walk.h)
// and emptied through the folder held. Sub-folders stay and links in it are left
// alone, never followed. A link on the way to the folder, or at its own name,
// that the link rule refuses stops it before anything is moved or removed:
// "Nothing was removed from " and the folder, then the refusal naming the link
// and the way out. A saved copy of a table repair left in the folder
// itself by an earlier run is moved with its note into the repairs' folder
// first, never removed. nullopt when done (a missing folder has nothing to
// remove); otherwise "Cannot move file " or "Cannot delete file " and the path,
// and nothing is removed after it.
std::optional<std::string> emptyFolderFiles(const std::string& folder);

// Empties the folder of files (made when missing, through the walk: "Cannot
// create folder " and the folder, then why, when it cannot be), then copies the
// files of the list into it in order. nullopt when all are there; otherwise the
// first failure's message, the files staged before it staying.
std::optional<std::string> stageFiles(const std::string& sourceFolder, const std::vector<std::string>& names,
                                      const std::string& folder);

}
