#include "file_passing.h"

#include "platform/paths.h"
#include "store/engine.h"
#include "store/errors.h"

#include <filesystem>
#include <fstream>

namespace exchange {

namespace fs = std::filesystem;

namespace {

bool startsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

bool sameFile(const std::string& a, const std::string& b)
{
    std::error_code ec;
    return fs::exists(b, ec) && fs::equivalent(a, b, ec) && !ec;
}

}

std::optional<std::string> passFile(const std::string& source, const std::string& target)
{
    const std::string cannotOpen = "Cannot open file " + source;
    const std::string cannotCreate = "Cannot create file " + target;
    std::error_code ec;
    if (!fs::is_regular_file(source, ec) || !std::ifstream(source, std::ios::binary))
        return cannotOpen;
    // The store passes over a copy onto its own file without a word; here it is a
    // mistake the user must hear of.
    if (sameFile(source, target))
        return "Cannot copy file " + source + " onto itself!";

    const std::string temporary = target + ".part";
    // Whatever holds the temporary name (a link, a left-over) goes, never followed.
    fs::remove(temporary, ec);
    try {
        store::copyTableFile(source, temporary);
    } catch (const store::EngineError& e) {
        fs::remove(temporary, ec);
        const std::string what = e.what();
        if (startsWith(what, "Cannot open file"))
            return cannotOpen;
        if (startsWith(what, "Cannot create file") || startsWith(what, "Cannot write file"))
            return cannotCreate;
        return what;
    }
    try {
        store::moveTableFile(temporary, target);
    } catch (const store::EngineError&) {
        fs::remove(temporary, ec);
        return cannotCreate;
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
