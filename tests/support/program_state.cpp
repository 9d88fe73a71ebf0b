#include "program_state.h"

#include "organisation/organisation_claim.h"
#include "store/engine.h"
#include "ui/shared_values.h"
#include "ui/variable_places.h"

#include <QDir>

namespace testsupport {

ProgramState::ProgramState() : m_folder(QDir::currentPath())
{
    ui::shared() = ui::SharedValues{};
    ui::variablePlacesFlags() = {};
}

ProgramState::~ProgramState()
{
    store::engine().closeAll();
    organisation::releaseOpenOrganisationClaim();
    ui::shared() = ui::SharedValues{};
    ui::variablePlacesFlags() = {};
    QDir::setCurrent(m_folder);
}

}
