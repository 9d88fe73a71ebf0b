// A write that replaces a file only once it is whole: written as a file with no
// name in the final name's folder where the file system allows it, else under a
// side name of its own beside the final name, synced, and then given the final
// name, so an earlier file there stays as it was until then. A write that fails,
// or a run killed part way, leaves nothing that stays: a file left under a side
// name by a run that ended is removed when its folder is next written.
// Failures come back as error codes, never as exceptions: the system's (errno
// values, generic category), so callers can tell a full disk from any other
// refusal, or a WholeFileError.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <sys/types.h>
#include <type_traits>

namespace platform {

enum class WholeFileError {
    // The file at the final name is read-only: nothing written.
    ReadOnly = 1,
    // The new file has its name, but the folder could not be synced: should the
    // machine stop before the disk has the name, the earlier file may be back.
    NameNotConfirmed,
};
const std::error_category& wholeFileCategory();
std::error_code make_error_code(WholeFileError error);

// Whether a file is at `path` (a link there followed) that a save must not
// replace: one its owner marked read-only (no write permission in its mode for
// anyone, or Windows' read-only attribute where the file system shows it, as
// ntfs-3g does), whoever runs the program, root too; else one the system does
// not let this process write.
bool isReadOnlyFile(const std::string& path);

class ReplacingWrite {
public:
    // Asked before each write, each naming step and the folder's sync: true
    // fails that step as a full disk fails it (ENOSPC). Tests of a full disk
    // count the steps through it; null asks nothing.
    using DiskFaults = bool (*)();

    // Makes the file, empty; error() tells when it could not be made, or when the
    // file at `path` is read-only (WholeFileError::ReadOnly, nothing made). A link
    // at `path` is followed, and an earlier file's permissions are the new file's
    // from the start.
    explicit ReplacingWrite(std::string path, DiskFaults faults = nullptr);
    // Removes the file unless it has taken its place.
    ~ReplacingWrite();
    ReplacingWrite(const ReplacingWrite&) = delete;
    ReplacingWrite& operator=(const ReplacingWrite&) = delete;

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
    // WholeFileError::NameNotConfirmed. Then clears what killed runs left in the
    // folder (clearEndedWritesBeside).
    bool putInPlace(const std::function<void()>& oncePlaced = {});

private:
    enum class Stage {
        Writing,   // bytes go to the open file
        Whole,     // synced and closed, held by m_held only
        Placed,    // under the final name
        Failed,    // m_error says why; nothing more is done
    };

    void followLink();
    std::error_code openUnnamed();
    std::error_code openNamed();
    std::error_code takeEarlierMode(int fd) const;
    std::error_code linkTo(const std::string& name);
    std::error_code giveName();
    std::error_code copyToSideName();
    std::error_code rename();
    bool fail(std::error_code error);
    bool faultAsked();

    std::string m_path;
    std::string m_folder;
    DiskFaults m_faults;
    // The earlier file's permissions, when there is one.
    std::optional<mode_t> m_earlierMode;
    // The side name, once the file has one; empty while it has no name.
    std::string m_sideName;
    int m_fd = -1;
    // A second descriptor of the same open file: it holds the writer's lock and
    // the file with no name until the file is in place.
    int m_held = -1;
    Stage m_stage = Stage::Writing;
    std::error_code m_error;
};

// The bytes as the whole file at `path`, through a ReplacingWrite: empty when
// they are in place, else the error of the step that failed. `faults` as
// ReplacingWrite's.
std::error_code writeWholeFile(const std::string& path, std::string_view bytes,
                               ReplacingWrite::DiskFaults faults = nullptr);

}

template <>
struct std::is_error_code_enum<platform::WholeFileError> : std::true_type {};
