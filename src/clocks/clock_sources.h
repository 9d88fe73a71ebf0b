// Where the clock makers' programs leave their files, as fixed Windows places
// mapped under the base folder (platform::fixedPath), and reading one such file.
// Folders list in name order; fixed names are found without regard to case, while
// each reader's own name filter compares exactly.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace clocks::places {

inline constexpr const char* tipes = "c:\\Tipes";
inline constexpr const char* bricon = "c:\\Bricon";
inline constexpr const char* briconText = "c:\\Bricon\\Bricon.txt";
inline constexpr const char* unikonWindows = "c:\\UNI";
inline constexpr const char* unikonDos = "c:\\UNIKON";
inline constexpr const char* taurisHardDrive = "c:\\program files\\tauris club\\";
inline constexpr const char* floppy = "a:";
// In the base folder.
inline constexpr const char* benzingDownload = "RaceData.Txt";

}

namespace clocks {

struct ClockFile {
    std::string path;    // on this machine
    std::string name;    // the entry's name as on disk
    std::string shown;   // as the user knows it: "c:\Tipes\W1.txt"
};

// The entries of the mapped folder whose names pass `accept`, in name order.
// None from a folder the walk refuses (a link another member laid): `refusal`,
// when given, then says why.
std::vector<ClockFile> clockFiles(const std::string& windowsFolder, const std::string& baseFolder,
                                  const std::function<bool(const std::string&)>& accept,
                                  std::string* refusal = nullptr);

// The file of that Windows path (or of that name in the base folder); nothing when
// no entry of the name is there.
std::optional<ClockFile> fixedClockFile(const std::string& windowsPath, const std::string& baseFolder);
std::optional<ClockFile> baseFolderFile(const std::string& name, const std::string& baseFolder);

// The whole file, or nothing and why: only a regular file is opened, once,
// through the walk (path_walk.h), so a folder or a device of the name is never
// read, nor what a link someone else could have laid leads to (`why` is then the
// refusal naming the link).
std::optional<std::string> readClockFile(const std::string& path, std::string& why);

// Deletes the entry when it is a regular file (a link is not followed), by its
// name in its folder as the walk holds it (path_walk.h); false otherwise.
bool removeRegularFile(const std::string& path);

}
