// `ClockImportMode`: what the electronic-clock options dialog chose. While the
// import runs ("Y" or "N") the race entry's field handlers rest, since the import
// fills the fields itself; "J" only hands the dialog's clock variation to manual
// entry.
#pragma once

namespace racecalc {

enum class ClockImportMode {
    None,          // "": no import under way
    OtherFolder,   // "Y": the clock table of a folder chosen in the dialog, through `Pavset2`
    OwnFolder,     // "N": the organisation's own clock table
    Manual,        // "J": no import; the dialog's clock variation goes to the race entry
};

// True for the two modes that import.
inline constexpr bool importsClocks(ClockImportMode mode)
{
    return mode == ClockImportMode::OtherFolder || mode == ClockImportMode::OwnFolder;
}

}
