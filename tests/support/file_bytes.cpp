#include "file_bytes.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace testsupport {

std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::size_t pageSize(const std::string& fileBytes)
{
    const unsigned raw = (static_cast<unsigned char>(fileBytes.at(16)) << 8) | static_cast<unsigned char>(fileBytes.at(17));
    return raw == 1 ? 65536 : raw;
}

int breakPages(const std::filesystem::path& path, std::initializer_list<unsigned char> types)
{
    std::string bytes = readBytes(path);
    const std::size_t size = pageSize(bytes);
    int broken = 0;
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
