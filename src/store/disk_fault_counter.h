// The counter a test of a full disk arms. Every write, sync, rename and copy the
// store makes asks it first, SQLite's writes and syncs too once a test has put
// its file layer in (tests/support/disk_fault_layer.h), and the counter may answer
// that the operation fails as a full disk fails it. Never armed in the program,
// where asking costs one test of a flag.
#pragma once
#include <cstddef>
#include <functional>

namespace store {

// From now on counts the operations from 1 and fails each one `fails` picks, as
// a full disk would; an empty function fails none and only counts.
void armDiskFaults(std::function<bool(std::size_t operation)> fails);
// Room again: nothing fails and nothing is counted.
void disarmDiskFaults();
// The operations counted since the faults were armed.
std::size_t diskOperations();

// Asked before each operation: counts it and tells whether it fails for want of room.
bool diskOperationFails();

}
