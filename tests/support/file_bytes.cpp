/*
 * Reads and writes whole files as strings, takes snapshots of folders that can be compared with
 * ==, and damages chosen pages of a database file. breakPages changes a copy in memory and writes
 * it back whole, even when no page matched. A file that cannot be opened reads as empty, just like
 * one with no bytes.
 */
#include "file_bytes.h"

#include <algorithm>
#include <fstream>

namespace testsupport {

std::string readBytes(const std::filesystem::path& path)
{
    // In one read: a byte at a time takes a debug build seconds for a table of megabytes.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return {};
    // The file was opened at its end, so the position is its size; the resize below drops whatever
    // could not be read.
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::map<std::string, std::string> folderBytes(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        files[entry.path().filename().string()] = entry.is_directory(ec) ? "(folder)" : readBytes(entry.path());
    return files;
}

std::map<std::string, std::string> treeBytes(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> entries;
    std::error_code ec;
    // An error ends the walk, and the entries met so far are returned.
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries[it->path().string()] = it->is_directory(ec) ? "(folder)" : readBytes(it->path());
    return entries;
}

std::vector<std::string> entryNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::size_t pageSize(const std::string& fileBytes)
{
    // Two bytes, the high one first: 0x10 0x00 gives 4096. The field cannot hold 65536, which is
    // written as 1. A text shorter than 18 bytes makes at() throw.
    const unsigned raw = (static_cast<unsigned char>(fileBytes.at(16)) << 8) | static_cast<unsigned char>(fileBytes.at(17));
    return raw == 1 ? 65536 : raw;
}

int breakPages(const std::filesystem::path& path, std::initializer_list<unsigned char> types)
{
    std::string bytes = readBytes(path);
    const std::size_t size = pageSize(bytes);
    int broken = 0;
    // Starts at the second page: the first opens with the file header, so its first byte is no
    // page type.
    for (std::size_t page = 1; page * size < bytes.size(); ++page) {
        const unsigned char type = static_cast<unsigned char>(bytes[page * size]);
        if (std::find(types.begin(), types.end(), type) != types.end()) {
            std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(page * size), size, '\xA5');
            ++broken;
        }
    }
    writeBytes(path, bytes);
    return broken;
}

}
