// A result file written aside in its own folder and renamed over any file of
// that name only once it is whole: a full disk or a refused folder leaves the
// earlier file as it was and no half-written one beside it. Lines go out as
// Windows-1252 with CR LF, as the other organisations' readers expect.
#pragma once
#include "platform/whole_file_write.h"
#include "store/text_encoding.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace results {

// What went wrong, naming the file.
class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ReplacingFile {
public:
    // Creates the aside copy; FileWriteError when the folder refuses it. Every
    // FileWriteError names the file, and the disk when it is full.
    // `unmappable`: what becomes of a character the code page lacks.
    ReplacingFile(std::string path, store::Unmappable unmappable);
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // UTF-8 text, encoded, and CR LF.
    void writeLine(const std::string& text);
    void writeLines(const std::vector<std::string>& lines);
    // Flushed, synced and renamed into place; FileWriteError on any failure.
    void commit();
    const std::string& path() const { return m_file.finalPath(); }

private:
    [[noreturn]] void fail();
    // Hands the lines gathered so far to the whole-file write.
    void writePending();

    platform::WholeFileWrite m_file;
    store::Unmappable m_unmappable;
    std::string m_pending;
};

}
