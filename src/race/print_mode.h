// Where pool payouts and nomination results print with a race result: after the
// result, on a separate page, or not at all. Plain data, header only: the shared
// values hold the modes and the results engines read them.
#pragma once

namespace race {

enum class PrintMode {
    None,    // empty: not printed
    By,      // "By": directly after the race result
    Apart,   // "Apart": on a separate page
};

}
