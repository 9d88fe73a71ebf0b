// The checks a race import runs on each imported row, as chosen in the check
// window before the import window opens. They last for the run and change only
// when a box of the check window changes state.
#pragma once

namespace exchange {

struct ImportChecks {
    bool member = false;      // the member is on the register, under the same name
    bool distance = false;    // the imported distance equals the register's
    bool bird = false;        // the bird is registered (only while `RegOption` is "Only")
    bool variation = false;   // the row's seconds per hour equal `FixList`.`VarLimit`
    bool dark = false;        // the dark hours equal those already in the race
};

// The run's one set; all off when the program starts.
ImportChecks& importChecks();

}
