#include "private_copies.h"
#include "errors.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace store {

namespace {

// One folder of this run only (mode 0700, as mkdtemp makes it), gone when the program ends.
class PrivateFolder {
public:
    const fs::path& path()
    {
        if (m_path.empty()) {
            std::error_code ec;
            const fs::path temporary = fs::temp_directory_path(ec);
            if (ec)
                throw EngineError("No folder for temporary files: " + ec.message() + ".");
            std::string pattern = (temporary / "pavorin-copies-XXXXXX").string();
            if (!::mkdtemp(pattern.data()))
                throw EngineError("Cannot create a folder for private copies in " + temporary.string() + ": "
                                  + std::generic_category().message(errno) + ".");
            m_path = pattern;
        }
        return m_path;
    }
    ~PrivateFolder()
    {
        std::error_code ec;
        if (!m_path.empty())
            fs::remove_all(m_path, ec);
    }

private:
    fs::path m_path;
};

}

fs::path newPrivateCopyFolder()
{
    static PrivateFolder folder;
    // A folder already there (left by a run forked from this one) is never reused.
    static unsigned counter = 0;
    for (;;) {
        std::error_code ec;
        const fs::path copy = folder.path() / std::to_string(++counter);
        if (fs::create_directory(copy, ec))
            return copy;
        if (ec)
            throw EngineError("Cannot create a folder for a private copy: " + ec.message() + ".");
    }
}

}
