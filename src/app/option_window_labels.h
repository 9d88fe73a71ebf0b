// The label-buttons of the main option window, as data: object name, caption and
// whether the window behind the label is built yet. A label whose window is not
// built still runs its refusal check, then opens nothing, and is drawn greyed.
#pragma once
#include <array>
#include <string_view>

namespace app {

struct OptionLabel {
    const char* name;      // the control's object name
    const char* caption;
    bool opensWindow;      // false while the window it opens is not built
    bool highlights;       // turns red under the mouse; "Correct Currupt Index" stays maroon
};

inline constexpr std::array<OptionLabel, 19> optionLabels{{
    {"MemberButton", "Member/Flyer Register", false, true},
    {"Distancebutton", "Distance", false, true},
    {"RaceProgramButton", "Race Program", false, true},
    {"BirdRegButton", "Bird Registration", false, true},
    {"BasketButton", "Basketing/Shipping Birds", false, true},
    {"Label10", "Pre-Race Nominations Capture", false, true},
    {"CalcRaceButton", "Calculate Races", false, true},
    {"RaceResultButton", "Race Results", false, true},
    {"PrintingButton", "Printing Reports", false, true},
    {"Label9", "Extract from Race with Filters", false, true},
    {"SchemeCreateButton", "Create Schemes and Competitions", false, true},
    {"SchemePointsButton", "Scheme Results", false, true},
    {"ResultTransferButton", "E-Mail Files", false, true},
    {"PCButton", "Export FROM Pavorin", false, true},
    {"Label7", "Import TO Pavorin", false, true},
    {"FixInfoButton", "Fixed Information", true, true},
    {"Label3", "New Season - Clear Data", true, true},
    {"Label6", "Correct Currupt Index", true, false},
    {"OpsieExitButton", "Exit", true, true},
}};

// nullptr for a name that is none of the labels.
const OptionLabel* findOptionLabel(std::string_view name);

}
