/*
 * Registers a SQLite file layer that sits in front of the default one and can make writes and
 * syncs fail. openFile builds each file as a pair, our header and the default layer's own file
 * behind it, and hands SQLite the faultMethods table. SQLite then calls the functions here with
 * our header; each finds the inner file through real() and its method through on().
 * installDiskFaults must run before a file is opened, since an open file keeps the methods it was
 * given.
 */
#include "disk_fault_layer.h"

#include "store/disk_fault_counter.h"

#include <sqlite3.h>

namespace testsupport {

namespace {

// SQLite's side: a file of the default layer wrapped in one of ours, which
// passes every call on but for the writes and syncs the seam fails.
sqlite3_vfs* underlying = nullptr;

// SQLite sees only the base, so it must stay the first member for the casts from sqlite3_file to
// hold.
struct FaultFile {
    sqlite3_file base;
    sqlite3_file* real;   // the default layer's file, right after this one
};

sqlite3_file* real(sqlite3_file* file)
{
    return reinterpret_cast<FaultFile*>(file)->real;
}

const sqlite3_io_methods& on(sqlite3_file* file)
{
    return *real(file)->pMethods;
}

int fileClose(sqlite3_file* f)
{
    return on(f).xClose(real(f));
}
int fileRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
{
    return on(f).xRead(real(f), buffer, amount, offset);
}
int fileWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset)
{
    // The inner layer is not called on a failure, so nothing of this write reaches the file.
    if (store::diskOperationFails())
        return SQLITE_FULL;
    return on(f).xWrite(real(f), buffer, amount, offset);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    return on(f).xTruncate(real(f), size);
}
int fileSync(sqlite3_file* f, int flags)
{
    if (store::diskOperationFails())
        return SQLITE_FULL;
    return on(f).xSync(real(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size)
{
    return on(f).xFileSize(real(f), size);
}
int fileLock(sqlite3_file* f, int level)
{
    return on(f).xLock(real(f), level);
}
int fileUnlock(sqlite3_file* f, int level)
{
    return on(f).xUnlock(real(f), level);
}
int fileReserved(sqlite3_file* f, int* out)
{
    return on(f).xCheckReservedLock(real(f), out);
}
int fileControl(sqlite3_file* f, int op, void* arg)
{
    return on(f).xFileControl(real(f), op, arg);
}
int fileSector(sqlite3_file* f)
{
    return on(f).xSectorSize(real(f));
}
int fileCharacteristics(sqlite3_file* f)
{
    return on(f).xDeviceCharacteristics(real(f));
}
int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out)
{
    return on(f).xShmMap(real(f), region, size, extend, out);
}
int shmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return on(f).xShmLock(real(f), offset, n, flags);
}
void shmBarrier(sqlite3_file* f)
{
    on(f).xShmBarrier(real(f));
}
int shmUnmap(sqlite3_file* f, int deleteFlag)
{
    return on(f).xShmUnmap(real(f), deleteFlag);
}
int fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out)
{
    return on(f).xFetch(real(f), offset, amount, out);
}
int unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page)
{
    return on(f).xUnfetch(real(f), offset, page);
}

// In the order of the struct's members; version 3 has every one, shared memory for
// the log included.
const sqlite3_io_methods faultMethods = {
    3,
    fileClose, fileRead, fileWrite, fileTruncate, fileSync, fileSize,
    fileLock, fileUnlock, fileReserved, fileControl, fileSector, fileCharacteristics,
    shmMap, shmLock, shmBarrier, shmUnmap,
    fetch, unfetch,
};

int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* ours = reinterpret_cast<FaultFile*>(file);
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    ours->base.pMethods = nullptr;
    const int rc = underlying->xOpen(underlying, name, ours->real, flags, outFlags);
    // SQLite closes a file whose pMethods is set even when the open failed, so ours is set exactly
    // when the inner one is: a half-opened inner file still gets its close.
    if (ours->real->pMethods)
        ours->base.pMethods = &faultMethods;
    return rc;
}

sqlite3_vfs faultVfs;

}

void installDiskFaults()
{
    // A second pass would find our own layer as the default, and openFile would then call itself
    // without end.
    if (underlying)
        return;
    underlying = sqlite3_vfs_find(nullptr);
    faultVfs = *underlying;
    faultVfs.zName = "disk-faults";
    // SQLite allocates szOsFile bytes for each file, so the room must cover our header and the
    // inner file behind it.
    faultVfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + underlying->szOsFile;
    faultVfs.xOpen = openFile;
    faultVfs.pNext = nullptr;
    sqlite3_vfs_register(&faultVfs, 1);
}

}
