// One temporary folder per benchmark run, removed at exit, with a sub-folder per
// benchmark and the removal of a raw SQLite database with its side files.
#pragma once
#include <filesystem>
#include <string>

namespace bench {

const std::filesystem::path& dataFolder();
// dataFolder()/name, made when missing.
std::filesystem::path subFolder(const std::string& name);
void removeDatabase(const std::filesystem::path& file);

}
