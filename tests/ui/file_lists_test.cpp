#include "temp_folder.h"
#include "ui/file_lists.h"

#include <QSignalSpy>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(FileList, MaskMatchesWithoutRegardToCase)
{
    testsupport::TempFolder folder;
    for (const char* name : {"RACE1.DB", "naamlys.dbf", "notes.txt", "b.db"})
        std::ofstream(folder / name) << "x";
    fs::create_directory(folder / "sub.db");
    ui::FileList files;
    files.setMask("*.db;*.dbf");
    files.setFolder(QString::fromStdString(folder.str()));
    EXPECT_EQ(files.fileNames(), (QStringList{"b.db", "naamlys.dbf", "RACE1.DB"}));
    EXPECT_EQ(files.fileName(), "");
    files.setCurrentRow(2);
    EXPECT_EQ(files.filePath().toStdString(), (folder / "RACE1.DB").string());
}

TEST(FolderList, ListsSubFoldersAndOpensThem)
{
    testsupport::TempFolder folder;
    fs::create_directories(folder / "PavClub" / "Eagles");
    fs::create_directory(folder / "PavDiv");
    std::ofstream(folder / "Clubs.db") << "x";
    ui::FolderList folders;
    QSignalSpy changed(&folders, &ui::FolderList::folderChanged);
    folders.setFolder(QString::fromStdString(folder.str()));
    ASSERT_EQ(folders.count(), 3);
    EXPECT_EQ(folders.item(0)->text(), "..");
    EXPECT_EQ(folders.item(1)->text(), "PavClub");
    folders.openEntry("PavClub");
    EXPECT_EQ(folders.folder().toStdString(), fs::canonical(folder / "PavClub").string());
    folders.openEntry("..");
    EXPECT_EQ(folders.folder().toStdString(), fs::canonical(folder.path()).string());
    EXPECT_EQ(changed.count(), 3);
}

TEST(DriveList, LettersStandForFoldersUnderTheBase)
{
    testsupport::TempFolder base;
    fs::create_directory(base / "drive_e");
    ui::DriveList drives;
    drives.setBaseFolder(QString::fromStdString(base.str()));
    ASSERT_EQ(drives.count(), 3);
    EXPECT_EQ(drives.itemText(0), "a:");
    EXPECT_EQ(drives.itemText(2), "e:");
    EXPECT_EQ(drives.drive(), QChar('c'));
    EXPECT_EQ(drives.driveFolder().toStdString(), base.str() + "/drive_c");
    EXPECT_TRUE(drives.setDrive('A'));
    EXPECT_EQ(drives.driveFolder().toStdString(), base.str() + "/drive_a");
    EXPECT_FALSE(drives.setDrive('q'));
}
