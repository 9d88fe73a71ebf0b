#include "private_copies.h"
#include "errors.h"

#include "platform/run_scratch_folder.h"

#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace store {

fs::path newPrivateCopyFolder()
{
    std::error_code ec;
    const std::string run = platform::runScratchFolder(ec);
    if (run.empty())
        throw EngineError("Cannot create a folder for private copies among the temporary files: " + ec.message() + ".");
    // A folder already there (left by a run forked from this one) is never reused.
    static unsigned counter = 0;
    for (;;) {
        const fs::path copy = fs::path(run) / ("copy-" + std::to_string(++counter));
        if (fs::create_directory(copy, ec))
            return copy;
        if (ec)
            throw EngineError("Cannot create a folder for a private copy: " + ec.message() + ".");
    }
}

}
