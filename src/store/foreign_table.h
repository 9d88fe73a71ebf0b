// Another organisation's table file, read from a private copy: opening it where it
// lies would write our log beside it and replay or set aside side files that
// belong to the other program. The copy lives in a scratch folder of this run
// and its connection takes no writes. A log beside the file holds rows the other
// program committed: it is copied too and read into the copy, never into the
// original, or the file is refused with a message naming the log.
#pragma once
#include <string>

namespace store {

class Table;

class ForeignCopy {
public:
    ForeignCopy() = default;
    ~ForeignCopy();
    ForeignCopy(const ForeignCopy&) = delete;
    ForeignCopy& operator=(const ForeignCopy&) = delete;

    // Copies `path` with its log and opens `table` (closed first) on the copy. Reads
    // as any table; every write raises EngineError. EngineError when the file is
    // missing or is not a readable table of ours, when its log cannot be read into
    // the copy, or when another program kept writing to the file or the log through
    // a few tries; SchemaRefusal naming `path` when the file, read with its log,
    // holds anything but a table of ours; nothing is left open or copied then. A
    // copy held before is let go first.
    void open(Table& table, const std::string& path);
    // Closes the table and deletes the copy; nothing when none is held.
    void close();
    bool isHeld() const { return m_table != nullptr; }

private:
    Table* m_table = nullptr;
    std::string m_folder;
};

}
