#include "clock_export.h"

#include "platform/paths.h"
#include "store/engine.h"

namespace clocks {

void exportClockTable(const std::string& organisationFolder, const std::string& targetFolder)
{
    store::copyTableFile(platform::pathNoCase(organisationFolder, clockTableFile),
                         platform::joinPath(targetFolder, clockTableFile));
}

}
