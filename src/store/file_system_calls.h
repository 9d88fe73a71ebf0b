// The store's own renames, copies, syncs and folder creation, each asked of the
// full-disk counter first (disk_fault_counter.h): as their namesakes, but failing
// as a full disk fails them (ENOSPC) when the counter says so.
#pragma once
#include <filesystem>
#include <string>
#include <system_error>

namespace store {

// As std::filesystem::rename.
void renamePath(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec);
// Copies the file's bytes into `to` itself (made with the file's permissions when
// new; never through a link the rule refuses, never into anything but a file), so an earlier file there is lost as the copy
// begins: for the store's private copies, which nothing else reads. Unlike std::filesystem::copy_file,
// which tells a disk that fills part way as an I/O error, `ec` holds the system's
// own error.
void copyInPlace(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec);
// The file or folder's content on disk (platform::syncToDisk); false with errno set when not.
bool syncPath(const std::string& path);
// The same for a file or folder held open.
bool syncHeld(int fd);
// Makes the folder `name` in the held `folder` (walked path `folderPath`),
// shared as that folder asks (platform/new_file_mode.h). True when this call
// made it; false when it was there already (`ec` clear) or could not be made
// (`ec` says why).
bool createNewFolder(int folder, const std::string& folderPath, const std::string& name, std::error_code& ec);
// As platform::renameIn: by the names in the held folders (platform/held_entries.h).
void renameHeld(int fromFolder, const std::string& from, int toFolder, const std::string& to, std::error_code& ec);

}
