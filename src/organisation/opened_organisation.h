// The organisation open now, as its opening found it. The opening hands it over
// and leaving the organisation takes it away, so no window acts on what an
// organisation left before was found to be; the windows pass it on to the
// engines, which take it as an argument and never look it up.
#pragma once
#include "platform/change_refusal.h"

#include <optional>
#include <string>

namespace organisation {

struct OpenedOrganisation {
    std::string folder;   // `OrganisationFolder`
    // Why it can only be shown (organisation_opening.h `Opening::onlyShown`);
    // None when it may be changed.
    platform::ChangeRefusal onlyShown = platform::ChangeRefusal::None;
    bool canOnlyBeShown() const { return onlyShown != platform::ChangeRefusal::None; }
};

// The organisation open now; nothing before the first opening and once it is left.
const std::optional<OpenedOrganisation>& openedOrganisation();
// True only while an organisation is open that can only be shown.
bool openOrganisationOnlyShown();

// The opening's hand-over, once the folder is claimed; and the leaving.
void handOverOpenedOrganisation(OpenedOrganisation found);
void forgetOpenedOrganisation();

}
