#include "catalogue_copies.h"

#include "store/bound_table.h"
#include "store/table.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

// The test program, as built: a program built again applies afresh.
std::string programStamp()
{
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    const auto size = fs::file_size(program, ec);
    const auto written = fs::last_write_time(program, ec).time_since_epoch().count();
    return std::to_string(std::hash<std::string>{}(program.string() + "|" + std::to_string(size) + "|" +
                                                   std::to_string(written)));
}

bool isEmptyFolder(const fs::path& folder)
{
    std::error_code ec;
    return fs::is_directory(folder, ec) && fs::is_empty(folder, ec) && !ec;
}

// The applied catalogue for the context, made when missing. Made aside and
// renamed in whole, so a test program running beside this one never copies
// half a folder.
fs::path appliedCatalogue(const fs::path& copies, const catalogue::CatalogueContext& context)
{
    const fs::path applied = copies / (programStamp() + "-" + std::to_string(static_cast<int>(context.level)) + "-" +
                                       std::to_string(context.countryIndex) + "-" +
                                       std::to_string(context.currentYear));
    std::error_code ec;
    if (fs::is_directory(applied, ec))
        return applied;
    fs::path aside = applied;
    aside += ".making-" + std::to_string(getpid());
    fs::remove_all(aside, ec);
    fs::create_directories(aside);
    {
        store::Table filesData;
        catalogue::applyTableCatalogue(aside.string(), context, filesData);
        store::closeAndUnbind(filesData);
    }
    fs::rename(aside, applied, ec);
    if (ec)   // another program renamed its own in first
        fs::remove_all(aside, ec);
    return applied;
}

}

bool copyAppliedCatalogue(const std::string& folder, const catalogue::CatalogueContext& context)
{
    const char* copies = std::getenv("PAVORIN_TEST_CATALOGUE_COPIES");
    if (!copies || !*copies || !isEmptyFolder(folder))
        return false;
    fs::create_directories(copies);
    fs::copy(appliedCatalogue(copies, context), folder, fs::copy_options::recursive);
    return true;
}

}
