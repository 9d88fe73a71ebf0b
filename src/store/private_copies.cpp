/*
 * Makes a numbered folder inside the run's scratch folder, which is opened first so that the new
 * entry is made through its descriptor and not by its path.
 */
#include "private_copies.h"
#include "errors.h"

#include "platform/held_entries.h"
#include "platform/path_walk.h"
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
    const platform::Opened held = platform::openFolder(run);
    if (!held.ok()) {
        const std::string why = held.why();
        throw EngineError("Cannot create a folder for a private copy: " + why + (why.ends_with('.') ? "" : "."));
    }
    // A folder already there (left by a run forked from this one) is never reused.
    static unsigned counter = 0;
    // False with `ec` clear means the name is taken, so the next number is tried: after copy-1,
    // copy-2. A set `ec` ends the loop, which would otherwise go on failing.
    for (;;) {
        const std::string name = "copy-" + std::to_string(++counter);
        if (platform::makeFolderIn(held.fd.get(), held.realPath, name, ec))
            return fs::path(run) / name;
        if (ec)
            throw EngineError("Cannot create a folder for a private copy: " + ec.message() + ".");
    }
}

}
