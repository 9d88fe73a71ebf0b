#include "clock_import_source.h"

#include "store/engine.h"
#include "store/errors.h"

#include <filesystem>
#include <system_error>

namespace racecalc {

bool registerOtherSource(const std::string& folder)
{
    store::Engine& engine = store::engine();
    engine.deleteAlias(otherSourceAlias);
    engine.saveConfiguration();
    if (!folder.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
    }
    try {
        engine.addAlias(otherSourceAlias, folder, store::Driver::Paradox);
    } catch (const store::EngineError&) {
        return false;
    }
    engine.saveConfiguration();
    return true;
}

}
