// A file that replaces another only once it is whole: written as a file with no
// name in the final name's folder where the file system allows it, else under a
// name of its own beside the final name, synced, and then given the final name,
// so an earlier file there stays as it was until then. A write that fails, or a
// run killed part way, leaves nothing that stays: a file left under a writing
// name by a run that ended is removed when its folder is next written.
// Failures come back as error codes, never as exceptions: the system's (errno,
// generic category), so callers can tell a full disk from any other refusal, or
// a WholeFileError.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace platform {

enum class WholeFileError {
    // A file is at the final name that this user may not write: nothing written.
    ReadOnly = 1,
    // The new file has its name, but the folder could not be synced: should the
    // machine stop before the disk has the name, the earlier file may be back.
    NameNotConfirmed,
};
const std::error_category& wholeFileCategory();
std::error_code make_error_code(WholeFileError error);

// Whether a file is at `path` (a link there followed) that this process may not
// write, by the permissions the system grants it: a save must not replace it.
bool isReadOnlyFile(const std::string& path);

class FileBeside {
public:
    // Asked before each write, each naming step and the folder's sync: true
    // fails that step as a full disk fails it (ENOSPC). Tests of a full disk
    // count the steps through it; null asks nothing.
    using DiskFaults = bool (*)();

    // Makes the file, empty; error() tells when it could not be made, or when the
    // file at `path` is read-only (WholeFileError::ReadOnly, nothing made). A link
    // at `path` is followed, and an earlier file's permissions are kept.
    explicit FileBeside(std::string path, DiskFaults faults = nullptr);
    // Removes the file unless it has taken its place.
    ~FileBeside();
    FileBeside(const FileBeside&) = delete;
    FileBeside& operator=(const FileBeside&) = delete;

    // Where the file goes once whole: `path`, or the file a link there names.
    const std::string& finalPath() const { return m_path; }
    // The first failure; nothing more is written after one.
    const std::error_code& error() const { return m_error; }
    bool ok() const { return !m_error; }

    // Appends the bytes whole: false, with error() set, when any could not go down.
    bool write(const char* data, std::size_t size);
    // Syncs and closes the file.
    bool finish();
    // After finish(): gives the file the final name, runs `oncePlaced` (what must
    // go with the earlier file, before the folder's names are synced) and syncs the
    // folder. A sync that fails leaves the file in place and sets
    // WholeFileError::NameNotConfirmed.
    bool putInPlace(const std::function<void()>& oncePlaced = {});

private:
    bool fail();
    bool fail(std::error_code error);
    bool faultAsked();
    void openNamed();
    bool linkTo(const std::string& name);
    bool giveName();

    std::string m_path;
    std::string m_folder;
    DiskFaults m_faults;
    // The writing name, once the file has one.
    std::string m_beside;
    int m_fd = -1;
    // A second descriptor of the same open file: it holds the writer's lock and
    // the file with no name until the file is in place.
    int m_held = -1;
    bool m_unnamed = false;
    bool m_placed = false;
    std::error_code m_error;
};

// The bytes as the whole file at `path`, through a FileBeside: empty when they
// are in place, else the error of the step that failed. `faults` as FileBeside's.
std::error_code writeWholeFile(const std::string& path, std::string_view bytes,
                               FileBeside::DiskFaults faults = nullptr);

}

template <>
struct std::is_error_code_enum<platform::WholeFileError> : std::true_type {};
