#include "organisation_opening.h"

#include "level_registry.h"
#include "platform/folders.h"
#include "store/catalogue.h"
#include "store/engine.h"
#include "store/errors.h"
#include "ui/messages.h"
#include "ui/saved_cursor.h"
#include "ui/shared_values.h"

#include <utility>

namespace app {

namespace {

// Hides the progress caption on every way out of the opening.
class ProgressShown {
public:
    ProgressShown(OpeningProgress& progress, const QString& caption) : m_progress(progress)
    {
        m_progress.showProgress(caption);
    }
    ~ProgressShown() { m_progress.hideProgress(); }
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;

private:
    OpeningProgress& m_progress;
};

}

void dropOrganisationAlias()
{
    if (store::engine().hasAlias(organisationAlias)) {
        store::engine().deleteAlias(organisationAlias);
        store::engine().saveConfiguration();
    }
}

OrganisationOpening::OrganisationOpening(OpeningProgress& progress, store::Table& filesData,
                                         AliasRegistration registerAlias)
    : m_progress(progress), m_filesData(filesData), m_registerAlias(std::move(registerAlias))
{
    if (!m_registerAlias)
        m_registerAlias = [](const std::string& alias, const std::string& folder) {
            store::engine().addAlias(alias, folder, store::Driver::Paradox);
        };
}

OpeningResult OrganisationOpening::open(const ui::LevelInfo& level, const std::string& name)
{
    ProgressShown progress(m_progress, QStringLiteral("Opening Files for selected Organisation"));
    ui::SavedCursor cursor;

    auto& shared = ui::shared();
    shared.setOrganisationName(name);
    shared.organisationLevel = level.code;
    shared.organisationFolder = organisationFolder(shared.baseFolder, level, name);
    closeAndUnbind(m_filesData);

    // Every table of every window closes, and every alias of the run goes with them.
    store::engine().closeAll();

    // Only the last level: a level folder deleted by hand is not made again here,
    // and the catalogue's first table then fails with the engine's message.
    platform::makeFolder(shared.organisationFolder);

    try {
        m_registerAlias(organisationAlias, shared.organisationFolder);
    } catch (const store::EngineError&) {
        ui::messages().info(QStringLiteral("Error creating Alias"));
        return OpeningResult::AliasRefused;
    }

    store::applyTableCatalogue(organisationAlias, {level.code, shared.countryIndex, 0}, m_filesData);
    return OpeningResult::Opened;
}

}
