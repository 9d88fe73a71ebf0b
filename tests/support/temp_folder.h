// A fresh folder per test, removed with everything in it when the test ends.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string str() const { return m_path.string(); }
    std::filesystem::path operator/(const std::string& rest) const { return m_path / rest; }
    // The names of what the folder holds, sorted.
    std::vector<std::string> fileNames() const;

private:
    std::filesystem::path m_path;
};

}
