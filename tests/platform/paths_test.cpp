/*
 * Checks path helpers by comparing the strings they return. The joining and extension cases need
 * nothing on disk, while the drive-path and case-blind lookups first build a temporary tree,
 * because their answers depend on which entries exist and how those are spelt. Table rows carry a
 * label that is traced with a failure, and a failed row does not stop the later ones.
 */
#include "platform/paths.h"
#include "temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

// A separator goes in only when the first part is non-empty and lacks one. The second part's own
// slash stays, so "/base" and "/x" give "/base//x", where std::filesystem's operator/ would give
// "/x".
TEST(JoinPath, Cases)
{
    struct Case { const char* what; std::string a, b, want; };
    const Case cases[] = {
        {"plain", "/base", "PavClub", "/base/PavClub"},
        {"trailing separator", "/base/", "PavClub", "/base/PavClub"},
        {"empty first", "", "PavClub", "PavClub"},
        {"second is not taken as absolute", "/base", "/x", "/base//x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::joinPath(c.a, c.b), c.want);
    }
    EXPECT_EQ(platform::joinPath("/base", "PavClub", "Eagles"), "/base/PavClub/Eagles");
}

// The extension is passed without its dot. Two rows differ from std::filesystem's extension(),
// which finds "." in "Results." and nothing in ".results".
TEST(WithExtension, Cases)
{
    struct Case { const char* what; std::string path, want; };
    const Case cases[] = {
        {"no extension", "/home/ann/Results", "/home/ann/Results.pdf"},
        {"its own extension kept", "/home/ann/Results.txt", "/home/ann/Results.txt"},
        {"a dot ending the name is none", "/home/ann/Results.", "/home/ann/Results..pdf"},
        {"a dot in a folder's name is not the file's", "/home/ann.b/Results", "/home/ann.b/Results.pdf"},
        {"a hidden name has one", "/home/ann/.results", "/home/ann/.results"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::withExtension(c.path, "pdf"), c.want);
    }
}

TEST(FixedPath, DriveLettersLiveUnderTheBaseFolderWithoutRegardToCase)
{
    testsupport::TempFolder base;
    fs::create_directories(base / "drive_c" / "APavorin");
    fs::create_directories(base / "drive_c" / "Tipes");
    // The temporary stream closes at the end of the statement, so the file is on disk before any
    // lookup.
    std::ofstream(base / "drive_c" / "Tipes" / "Data.TXT") << "x";
    const std::string b = base.str();

    struct Case { const char* what; std::string windows, want; };
    // In "c:\Tipes\.\..\APavorin" the ".." cancels "Tipes", leaving drive_c/APavorin; with nothing
    // left to cancel, ".." is dropped. Existing parts take their spelling from disk, and input
    // without a drive letter comes back unchanged, backslashes included.
    const Case cases[] = {
        {"folder as spelt", "c:\\APavorin", b + "/drive_c/APavorin"},
        {"other case, file that does not exist yet", "C:\\apavorin\\MembersList1.db",
         b + "/drive_c/APavorin/MembersList1.db"},
        {"file found in another case", "c:\\TIPES\\data.txt", b + "/drive_c/Tipes/Data.TXT"},
        {"forward slashes too", "c:/tipes/DATA.txt", b + "/drive_c/Tipes/Data.TXT"},
        {"a drive with nothing on it", "A:\\", b + "/drive_a"},
        {"the drive alone", "a:", b + "/drive_a"},
        {"missing parts stay as written", "c:\\New\\Sub", b + "/drive_c/New/Sub"},
        {"dots fold away", "c:\\Tipes\\.\\..\\APavorin", b + "/drive_c/APavorin"},
        {"no climbing above the drive", "c:\\..\\..\\tipes", b + "/drive_c/Tipes"},
        {"not a Windows path", "relative\\path", "relative\\path"},
        {"an absolute path of ours", "/var/data", "/var/data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::fixedPath(c.windows, b), c.want);
    }
}

TEST(FixedPath, DriveFolderMadeByHandInCapitalsIsFound)
{
    testsupport::TempFolder base;
    fs::create_directories(base / "DRIVE_C" / "Uni");
    // The drive's folder is itself matched without regard to case, not just what lies below it.
    EXPECT_EQ(platform::fixedPath("c:\\uni", base.str()), base.str() + "/DRIVE_C/Uni");
}

TEST(NoCase, NamesAndEntries)
{
    EXPECT_TRUE(platform::sameNoCase("MembersList1.DB", "memberslist1.db"));
    // A shared beginning is not enough: the whole names must match.
    EXPECT_FALSE(platform::sameNoCase("Clubs", "ClubsOld"));
    EXPECT_FALSE(platform::sameNoCase("", "x"));

    testsupport::TempFolder folder;
    std::ofstream(folder / "RACE1.DB") << "x";
    EXPECT_EQ(platform::findEntryNoCase(folder.str(), "race1.db"), "RACE1.DB");
    EXPECT_EQ(platform::findEntryNoCase(folder.str(), "Nothing.db"), "");
    EXPECT_EQ(platform::pathNoCase(folder.str(), "race1.db"), folder.str() + "/RACE1.DB");
    // With no match the lookup above gives an empty name, but this one still gives a usable path,
    // spelt as asked.
    EXPECT_EQ(platform::pathNoCase(folder.str(), "Nothing.db"), folder.str() + "/Nothing.db");
}
