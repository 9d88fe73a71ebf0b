// `VariablePlacesFlags`, a shared value of its own: once the variable places window
// sets one, the points engine takes each race's scoring places from `RacePlaces`
// (schemes not "SelectS") or `SchemeRacePlaces` ("SelectS" schemes) for the rest of
// the program's run. Nothing clears them but the program's end.
#pragma once

namespace ui {

struct VariablePlacesFlags {
    bool racePlaces = false;
    bool schemeRacePlaces = false;
};

// The program's one pair of flags.
VariablePlacesFlags& variablePlacesFlags();

}
