/*
 * Keeps the program's one record of the open organisation, to be set, read and cleared.
 */
#include "opened_organisation.h"

#include <utility>

namespace organisation {

namespace {

// Built at the first call; every function below works on this same object.
std::optional<OpenedOrganisation>& found()
{
    static std::optional<OpenedOrganisation> open;
    return open;
}

}

const std::optional<OpenedOrganisation>& openedOrganisation() { return found(); }

bool openOrganisationOnlyShown() { return found() && found()->canOnlyBeShown(); }

void handOverOpenedOrganisation(OpenedOrganisation open) { found() = std::move(open); }

void forgetOpenedOrganisation() { found().reset(); }

}
