// A file marked read-only by its owner the way the kind of file system keeps the
// mark: its mode where modes hold, else Windows' read-only attribute as ntfs-3g
// shows it. And Windows' attributes of a file read and set through ntfs-3g.
#pragma once
#include "file_systems.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace testsupport {

// Windows' attributes as ntfs-3g shows them: 0x01 read-only, 0x02 hidden, 0x20 archive.
inline constexpr std::uint32_t kWindowsReadOnly = 0x01;
inline constexpr std::uint32_t kWindowsHidden = 0x02;
inline constexpr std::uint32_t kWindowsArchive = 0x20;

// The file's Windows attributes; nullopt where the file system shows none.
std::optional<std::uint32_t> windowsAttributes(const std::filesystem::path& file);
// "" when set, else why not.
std::string setWindowsAttributes(const std::filesystem::path& file, std::uint32_t attributes);

// Marks the file read-only as its owner would: its mode r--r--r-- when `byMode`,
// else Windows' read-only attribute (with archive). "" when done, else why not.
std::string markReadOnly(const std::filesystem::path& file, bool byMode);

// Marks the file read-only as its owner would on `kind`; then, unless `asRoot`,
// this process (a forked child) gives up root's power to write any file. "" when
// done, else why not.
std::string markReadOnly(const FileSystemKind& kind, const std::filesystem::path& file, bool asRoot);

}
