// A file that replaces another only once it is whole: written under a name of
// its own beside its final name, synced, and renamed over it, so an earlier file
// there stays as it was until then, and a write that fails leaves nothing beside.
// Failures come back as the system's error (errno, generic category), never as
// exceptions, so callers can tell a full disk from any other refusal.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

class FileBeside {
public:
    // Makes the file beside `path` (".<name>.writing-<process>"), empty; error()
    // tells when it could not be made. A link at `path` is followed, and an
    // earlier file's permissions are kept.
    explicit FileBeside(std::string path);
    // Removes the file beside unless it has taken its place.
    ~FileBeside();
    FileBeside(const FileBeside&) = delete;
    FileBeside& operator=(const FileBeside&) = delete;

    // Where the file goes once whole: `path`, or the file a link there names.
    const std::string& finalPath() const { return m_path; }
    const std::string& besidePath() const { return m_beside; }
    // The first failure; nothing more is written after one.
    const std::error_code& error() const { return m_error; }
    bool ok() const { return !m_error; }

    // Appends the bytes whole: false, with error() set, when any could not go down.
    bool write(const char* data, std::size_t size);
    // Syncs and closes the file beside.
    bool finish();
    // After finish(): renames it over the final name and syncs the folder's names.
    bool putInPlace();
    // For a caller that renames the finished file itself: it has taken its place.
    void placed() { m_placed = true; }

private:
    bool fail();

    std::string m_path;
    std::string m_beside;
    int m_fd = -1;
    std::error_code m_error;
    bool m_placed = false;
};

// The bytes as the whole file at `path`, through a FileBeside: empty when they
// are in place, else the system's error of the step that failed.
std::error_code writeWholeFile(const std::string& path, std::string_view bytes);

}
