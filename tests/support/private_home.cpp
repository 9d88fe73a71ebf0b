#include "private_home.h"

#include "club_users.h"
#include "file_bytes.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testsupport {

PrivateHome::PrivateHome(const fs::path& at, const std::vector<fs::path>& tables)
    : home(at), privateFile(at / "private.txt"), documents(at / "Documents"), organisation(at / "Private Club")
{
    fs::create_directories(documents);
    fs::create_directories(organisation);
    writeBytes(privateFile, "-----BEGIN OPENSSH PRIVATE KEY-----\nonly mine\n");
    writeBytes(documents / "letter.txt", "Dear club,\n");
    for (const auto& table : tables)
        fs::copy_file(table, organisation / table.filename(), fs::copy_options::overwrite_existing);
    ::chmod(home.c_str(), 0711);
    for (const fs::path& folder : {documents, organisation})
        ::chmod(folder.c_str(), 0700);
    for (const auto& entry : fs::recursive_directory_iterator(home))
        if (entry.is_regular_file())
            ::chmod(entry.path().c_str(), 0600);
}

std::map<std::string, std::string> PrivateHome::snapshot() const
{
    return treeBytes(home);
}

std::string layOthersLink(const fs::path& target, const fs::path& at)
{
    const fs::path folder = at.parent_path();
    if (::geteuid() != 0) {
        if (::chmod(folder.c_str(), 02775) != 0)
            return "cannot share " + folder.string() + ": " + std::strerror(errno);
        std::error_code ec;
        fs::create_symlink(target, at, ec);
        return ec ? "cannot lay the link: " + ec.message() : std::string();
    }
    if (const std::string refused = shareWithTheClub(folder); !refused.empty())
        return refused;
    const auto laid = asMember(kColleague, [&] {
        std::error_code ec;
        fs::create_symlink(target, at, ec);
        return ec ? "cannot lay the link: " + ec.message() : std::string();
    });
    return laid.ran ? laid.output : "cannot be the other member: " + laid.output;
}

}
