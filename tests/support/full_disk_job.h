// A job run on a real small disk (small_disk.h) with little room left, at room
// after room from none up to the first it runs through in. Each run starts from the
// organisation as the test made it, put on the small disk in its folder's place;
// then room is made and the organisation opened as the program opens it. Every
// table the job writes must be as before the job or as after it, and whatever
// the job told the user must say that the disk is full and name the folder,
// never a bare "disk I/O error". The test begins with SKIP_WITHOUT_SMALL_DISKS().
#pragma once
#include "killed_job.h"

#include <cstdint>
#include <functional>
#include <string>

namespace testsupport {

struct FullDiskJob {
    race::Level level = race::Level::Club;
    std::string folder;                    // the organisation's, as the test made it
    std::function<std::string()> job;      // what it tells the user when it stops; "" when it ran through
    std::function<TableRows()> tables;     // every row of every table the job writes
    std::uintmax_t roomStep = 64 * 1024;   // the sweep's stride; it ends at the first room the job runs through in
};

// Runs the sweep in a child with its small disk and checks each run in the parent.
void expectWholeOrAbsentOnAFullDisk(const FullDiskJob& run);

}
