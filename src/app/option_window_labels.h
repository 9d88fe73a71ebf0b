// The label-buttons of the main option window, as data: object name, caption, the
// window it opens and how, and the refusal it checks first. A label opens its
// window when the program has a maker for it; until then the label still gives
// its refusal, opens nothing and is drawn greyed.
#pragma once
#include "option_window_guards.h"

#include <array>
#include <optional>
#include <string_view>

namespace app {

enum class Opening {
    Shown,   // brought up beside the main option window (brought forward when already up)
    Modal,   // the main option window waits until it closes
    Own,     // the label's handler does more than open one window
};

struct OptionLabel {
    const char* name;       // the control's object name
    const char* caption;
    const char* opens;      // the window's class; nullptr for "Exit"
    Opening how;
    const char* thenShows;  // a second window shown once the first has closed; nullptr when none
    std::optional<OptionNeeds> needs;   // the refusal checked before anything opens
    bool highlights;        // turns red under the mouse; "Correct Currupt Index" stays maroon
};

inline constexpr std::array<OptionLabel, 19> optionLabels{{
    {"MemberButton", "Member/Flyer Register", "TMemberWindow", Opening::Shown, nullptr, {}, true},
    {"Distancebutton", "Distance", "TDistanceCalcWindow", Opening::Shown, nullptr, OptionNeeds::Members, true},
    {"RaceProgramButton", "Race Program", "TRaceAddWindow", Opening::Shown, nullptr, {}, true},
    {"BirdRegButton", "Bird Registration", "TBirdRegisterWindow", Opening::Shown, nullptr, OptionNeeds::Members, true},
    {"BasketButton", "Basketing/Shipping Birds", "TBBasketWindow", Opening::Shown, nullptr, {}, true},
    {"Label10", "Pre-Race Nominations Capture", "TPreRace", Opening::Shown, nullptr, {}, true},
    {"CalcRaceButton", "Calculate Races", "TRaceCalc1Window", Opening::Shown, nullptr, OptionNeeds::Members, true},
    {"RaceResultButton", "Race Results", "TRaceResultWindow", Opening::Shown, nullptr, {}, true},
    {"PrintingButton", "Printing Reports", "TPrintWindow", Opening::Shown, nullptr, {}, true},
    {"Label9", "Extract from Race with Filters", "TFilterResult", Opening::Modal, nullptr, {}, true},
    {"SchemeCreateButton", "Create Schemes and Competitions", "TSchemeCreateWindow", Opening::Shown, nullptr,
     OptionNeeds::RacesThenMembers, true},
    {"SchemePointsButton", "Scheme Results", "TSchemeMenuWindow", Opening::Shown, nullptr, {}, true},
    {"ResultTransferButton", "E-Mail Files", "TResultTransferWindow", Opening::Shown, nullptr, {}, true},
    {"PCButton", "Export FROM Pavorin", "TPCTransferWindow", Opening::Shown, nullptr, {}, true},
    {"Label7", "Import TO Pavorin", "TCheckValueWindow", Opening::Modal, "TTransferCalcWindow", {}, true},
    {"FixInfoButton", "Fixed Information", "TVasteOpsitWindow", Opening::Shown, nullptr, {}, true},
    {"Label3", "New Season - Clear Data", "TClearDataWindow", Opening::Own, nullptr, {}, true},
    {"Label6", "Correct Currupt Index", "TCorruptWindow", Opening::Own, nullptr, {}, false},
    {"OpsieExitButton", "Exit", nullptr, Opening::Own, nullptr, {}, true},
}};

// nullptr for a name that is none of the labels.
const OptionLabel* findOptionLabel(std::string_view name);

}
