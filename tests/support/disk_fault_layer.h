// SQLite's side of the full-disk seam: a file layer over SQLite's default one
// that asks the store's counter (store/disk_fault_counter.h) before each write and
// sync, and fails those it picks as a full disk does (SQLITE_FULL). The store's
// own renames, syncs and record writes ask the same counter.
#pragma once

namespace testsupport {

// Puts the layer over SQLite's default one and makes it the default, passing
// every call straight through until faults are armed. Before the test opens a
// table file; installing twice does nothing.
void installDiskFaults();

}
