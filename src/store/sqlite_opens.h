// Every file SQLite opens, looks at or removes is reached through hooks on the
// unix VFS: a name in a folder the program holds (platform/held_folders.h) from
// the held descriptor, whatever its path leads to by now; no link is followed at
// the last name, nothing waits on a pipe, and only files and folders are taken
// (the system's /dev/urandom and /dev/null excepted). A table file judged before
// SQLite opens it is compared with what SQLite then opens, so a file swapped in
// between is refused instead of written.
#pragma once
#include <string>
#include <sys/types.h>

namespace store {

// Installs the hook once for the process; later calls do nothing.
void guardSqliteOpens();

// While it lives, SQLite opening `path` on this thread must find the very file
// `fd` is open on (same device and inode); else the open fails and
// takeOpenRefusal names the table and the way out. Several may live at once;
// for one path, the one made last counts.
class ExpectedFile {
public:
    ExpectedFile(const std::string& path, int fd);
    ~ExpectedFile();
    ExpectedFile(const ExpectedFile&) = delete;
    ExpectedFile& operator=(const ExpectedFile&) = delete;
};

// Why the last open this thread's SQLite asked for was refused by the hook, as
// a whole sentence naming the file and the way out; "" when none was. Taking it
// clears it.
std::string takeOpenRefusal();

}
