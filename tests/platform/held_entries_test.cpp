/*
 * Tests the calls that act on an entry through an open folder descriptor instead of a path. The
 * fixture makes path and descriptor disagree: the old path now leads to a new folder with the same
 * names. Each step then looks in the moved folder for the change and, in most cases, in the new
 * one for its absence. The steps build on each other, so their order matters.
 */
#include "file_bytes.h"
#include "platform/held_entries.h"
#include "platform/path_walk.h"
#include "temp_folder.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

// A folder held open, then moved aside with a new folder of its old name put in
// its place holding the same names: every call must act in the one held.
struct SwappedFolder {
    testsupport::TempFolder root;
    // These paths are built from root, so root must stay declared before them.
    fs::path held = root / "club", movedTo = root / "club-moved", target = root / "target.txt";
    platform::HeldFd fd;
    SwappedFolder()
    {
        fs::create_directory(held);
        std::ofstream(target) << "kept";
        fs::create_symlink(target, held / "link");
        std::ofstream(held / "record") << "held";
        // The descriptor stays with the folder itself, so the rename below does not change where
        // it leads.
        fd = platform::HeldFd(::open(held.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        fs::rename(held, movedTo);
        fs::create_directory(held);
        std::ofstream(held / "record") << "other";
        fs::create_symlink(target, held / "link");
    }
};

}

TEST(HeldEntries, EachCallActsInTheHeldFolderAloneAndNeverThroughALink)
{
    SwappedFolder place;
    std::error_code error;

    const platform::HeldFd made = platform::makeFileIn(place.fd.get(), "new", O_WRONLY, 0666, error);
    EXPECT_TRUE(made.valid());
    EXPECT_TRUE(fs::exists(place.movedTo / "new"));
    EXPECT_FALSE(fs::exists(place.held / "new"));
    // The name is taken by a link, so the call must fail instead of opening the target behind it.
    EXPECT_FALSE(platform::makeFileIn(place.fd.get(), "link", O_WRONLY, 0666, error).valid());
    EXPECT_EQ(error, std::errc::file_exists);

    EXPECT_TRUE(platform::makeFolderIn(place.fd.get(), place.movedTo.string(), "sub", error));
    EXPECT_TRUE(fs::is_directory(place.movedTo / "sub"));
    EXPECT_FALSE(fs::exists(place.held / "sub"));
    // The error still held file_exists before the first makeFolderIn call, so the check below also
    // shows that it gets cleared.
    EXPECT_FALSE(platform::makeFolderIn(place.fd.get(), place.movedTo.string(), "sub", error));
    EXPECT_FALSE(error) << "a folder already there is no failure";

    // A lookup that followed the link would now report nothing there.
    fs::remove(place.target);   // the links now dangle, and are still there
    EXPECT_TRUE(platform::entryIn(place.fd.get(), "link", error));
    EXPECT_FALSE(platform::entryIn(place.fd.get(), "missing", error));
    EXPECT_FALSE(error);
    std::ofstream(place.target) << "kept";

    // The two records differ in content, "held" against "other", which shows whose record was
    // renamed.
    platform::renameIn(place.fd.get(), "record", place.fd.get(), "renamed", error);
    EXPECT_FALSE(error);
    EXPECT_EQ(testsupport::readBytes(place.movedTo / "renamed"), "held");
    EXPECT_EQ(testsupport::readBytes(place.held / "record"), "other");

    // False without an error means the entry was left alone; a link and a folder are both passed
    // over.
    EXPECT_FALSE(platform::removeFileFrom(place.fd.get(), "link", error));
    EXPECT_FALSE(platform::removeFileFrom(place.fd.get(), "sub", error));
    EXPECT_FALSE(error) << "what is not a file stays, and that is no failure";
    EXPECT_TRUE(fs::exists(fs::symlink_status(place.movedTo / "link")));
    EXPECT_TRUE(platform::removeFileFrom(place.fd.get(), "renamed", error));
    EXPECT_FALSE(fs::exists(place.movedTo / "renamed"));
    EXPECT_TRUE(fs::exists(place.held / "record"));

    // Unlike removeFileFrom, this call does take a link away, but neither its target nor the link
    // of the same name in the new folder.
    EXPECT_TRUE(platform::removeFrom(place.fd.get(), "link", error));
    EXPECT_FALSE(fs::exists(fs::symlink_status(place.movedTo / "link")));
    EXPECT_TRUE(fs::exists(fs::symlink_status(place.held / "link")));
    EXPECT_EQ(testsupport::readBytes(place.target), "kept");
    EXPECT_FALSE(platform::removeFrom(place.fd.get(), "link", error));
    EXPECT_FALSE(error) << "an entry already gone is no failure";
}
