/*
 * One shared state holds the flag, count and predicate; arming or disarming replaces it whole, so
 * counting restarts at zero.
 */
#include "disk_fault_counter.h"

#include <utility>

namespace store {

namespace {

struct Faults {
    bool armed = false;
    std::size_t count = 0;
    std::function<bool(std::size_t)> fails;
};

Faults& faults()
{
    static Faults f;
    return f;
}

}

void armDiskFaults(std::function<bool(std::size_t operation)> fails)
{
    faults() = {true, 0, std::move(fails)};
}

void disarmDiskFaults()
{
    faults() = {};
}

std::size_t diskOperations()
{
    return faults().count;
}

bool diskOperationFails()
{
    Faults& f = faults();
    if (!f.armed)
        return false;
    ++f.count;
    // Calling an empty std::function throws, so it is tested first.
    return f.fails && f.fails(f.count);
}

}
