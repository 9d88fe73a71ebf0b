// A real NTFS file system for tests of files as Windows leaves them: an image file
// made with mkntfs and mounted through ntfs-3g on a folder of the test's own, in
// this process's mount namespace, so the test and every child it forks (a job
// killed part way, another copy of the program) see the same files at the same
// path. Each image and mount point is the test's own, so tests may run at once.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

class NtfsImage {
public:
    // Makes an empty image of `size` bytes (sparse, under TMPDIR) and mounts it,
    // with ntfs-3g's mount `options` ("hide_dot_files", say) where given. Where
    // that fails, mounted() is false and refusal() says why.
    explicit NtfsImage(std::uintmax_t size = 32 << 20, const std::string& options = {});
    // Unmounts (lazily when a file there is still open) and removes the image and
    // its folders, whatever the work left on it.
    ~NtfsImage();
    NtfsImage(const NtfsImage&) = delete;
    NtfsImage& operator=(const NtfsImage&) = delete;

    bool mounted() const { return m_refusal.empty(); }
    // Why the image is not mounted (the tool's own words), or "".
    const std::string& refusal() const { return m_refusal; }
    // The root of the mounted file system: everything the work writes goes below.
    const std::filesystem::path& folder() const { return m_mount; }

private:
    std::filesystem::path m_home;    // holds the image and the mount point
    std::filesystem::path m_image;
    std::filesystem::path m_mount;
    std::string m_refusal;
    bool m_mounted = false;
};

// Gives the file on the image a DOS short name beside its long one, as Windows
// does for every name that is not 8.3 (`shortName` such as "MEMBER~1.DB");
// ntfs-3g then counts the file's links as two. "" when done, else why not.
std::string giveShortName(const std::filesystem::path& file, const std::string& shortName);
// Gives every file in the folder (not below it) whose name is not 8.3 a short
// name as Windows makes them: "MembersList1.db" becomes "MEMBER~1.DB", the next
// with that start "MEMBER~2.DB"; "Track.db" becomes "TRACK.DB". "" when done,
// else why not.
std::string giveShortNames(const std::filesystem::path& folder);

}

// Skips the test with a notice where the image could not be mounted (no ntfs-3g,
// no /dev/fuse), or fails it with the reason when PAVORIN_REQUIRE_NTFS is set
// (the test script sets it).
#define SKIP_WITHOUT_NTFS(image)                                                                              \
    do {                                                                                                    \
        if (!(image).mounted()) {                                                                           \
            if (std::getenv("PAVORIN_REQUIRE_NTFS"))                                                        \
                FAIL() << "an NTFS image is required here (PAVORIN_REQUIRE_NTFS) and cannot be mounted: "    \
                       << (image).refusal();                                                                \
            GTEST_SKIP() << "no NTFS image can be mounted here: " << (image).refusal();                     \
        }                                                                                                   \
    } while (false)
