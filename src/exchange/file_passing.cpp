#include "file_passing.h"

#include "platform/folders.h"
#include "platform/path_walk.h"
#include "platform/paths.h"
#include "store/engine.h"
#include "store/errors.h"
#include "store/table_header.h"

#include <fcntl.h>

namespace exchange {

namespace {

bool startsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

}

std::optional<std::string> passFile(const std::string& source, const std::string& target)
{
    const std::string cannotOpen = "Cannot open file " + source;
    // Opened once, through the walk: a link someone else could have laid, or
    // anything but a regular file, is refused by name, and what is judged below
    // is what is copied.
    const platform::Opened opened = platform::openFile(source, O_RDONLY);
    if (!opened.ok())
        return opened.refusal.empty() ? cannotOpen : cannotOpen + ": " + opened.refusal;
    // Only a table of ours goes out: another file at a table's name (a private
    // key, a letter) stays where it is.
    std::string notOurs;
    if (!store::isOurTableFile(opened.fd.get(), &notOurs))
        return cannotOpen + ": " + notOurs + ", so it was not copied.";
    // The store passes over a copy onto its own file without a word; here it is a
    // mistake the user must hear of.
    if (platform::sameEntry(source, target))
        return "Cannot copy file " + source + " onto itself!";
    try {
        store::copyTableFile(source, target, opened.fd.get());
    } catch (const store::EngineError& e) {
        // A full disk and a table another program has open say so themselves.
        const std::string what = e.what();
        if (startsWith(what, "Cannot open file"))
            return cannotOpen;
        // Said of the target as one step, with the system's reason kept.
        for (const std::string start : {"Cannot create file ", "Cannot write file "})
            if (startsWith(what, (start + target).c_str()))
                return "Cannot create file " + target + what.substr(start.size() + target.size());
        if (startsWith(what, "Cannot create file") || startsWith(what, "Cannot write file"))
            return "Cannot create file " + target;
        return what;
    }
    return std::nullopt;
}

std::optional<std::string> passFiles(const std::string& sourceFolder, const std::vector<std::string>& names,
                                     const std::string& targetFolder)
{
    for (const std::string& name : names)
        if (auto failure = passFile(platform::joinPath(sourceFolder, name), platform::joinPath(targetFolder, name)))
            return failure;
    return std::nullopt;
}

}
