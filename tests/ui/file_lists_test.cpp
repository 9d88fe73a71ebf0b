/*
 * Fills temporary folders with small files and sub-folders, points the file, folder and drive
 * lists at them, and checks the entries shown and the paths reported. The contents are made before
 * the widget is given its folder, because the entries are checked straight afterwards. Only the
 * picking test shows its widget, as it depends on focus and a mouse click.
 */
#include "temp_folder.h"
#include "ui/file_lists.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(FileList, MaskMatchesWithoutRegardToCase)
{
    testsupport::TempFolder folder;
    for (const char* name : {"RACE1.DB", "naamlys.dbf", "notes.txt", "b.db"})
        std::ofstream(folder / name) << "x";
    // A folder whose name fits the mask, to prove that the list holds files only.
    fs::create_directory(folder / "sub.db");
    ui::FileList files;
    files.setMask("*.db;*.dbf");
    files.setFolder(QString::fromStdString(folder.str()));
    // The order ignores case too: by character code RACE1.DB would come first, not last.
    EXPECT_EQ(files.fileNames(), (QStringList{"b.db", "naamlys.dbf", "RACE1.DB"}));
    EXPECT_EQ(files.fileName(), "");
    files.setCurrentRow(2);
    EXPECT_EQ(files.filePath().toStdString(), (folder / "RACE1.DB").string());
}

TEST(FileList, OnlyAFileThePickerChoseIsPicked)
{
    testsupport::TempFolder folder;
    for (const char* name : {"a.db", "b.db"})
        std::ofstream(folder / name) << "x";
    ui::FileList files;
    files.setMask("*.db");
    files.setFolder(QString::fromStdString(folder.str()));
    files.show();
    files.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&files));
    files.setFocus();
    QApplication::processEvents();
    // Taking the focus makes a row current, but nothing is picked.
    files.selectionModel()->setCurrentIndex(files.model()->index(0, 0), QItemSelectionModel::NoUpdate);
    EXPECT_EQ(files.fileName(), "");
    EXPECT_EQ(files.filePath(), "");

    // Clicks the second row while the first is current, so the name can only come from the click.
    QTest::mouseClick(files.viewport(), Qt::LeftButton, {}, files.visualItemRect(files.item(1)).center());
    EXPECT_EQ(files.fileName(), "b.db");
    // The pick looks the same whether the list has the focus or not.
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        EXPECT_EQ(files.palette().color(QPalette::Inactive, role), files.palette().color(QPalette::Active, role));
}

TEST(FolderList, ListsSubFoldersAndOpensThem)
{
    testsupport::TempFolder folder;
    fs::create_directories(folder / "PavClub" / "Eagles");
    fs::create_directory(folder / "PavDiv");
    std::ofstream(folder / "Clubs.db") << "x";
    ui::FolderList folders;
    // Watches from before the first setFolder, so the count of 3 is that call, PavClub and the way
    // back up.
    QSignalSpy changed(&folders, &ui::FolderList::folderChanged);
    folders.setFolder(QString::fromStdString(folder.str()));
    // The three are "..", PavClub and PavDiv: the file Clubs.db is left out, and so is Eagles,
    // which lies one level down.
    ASSERT_EQ(folders.count(), 3);
    EXPECT_EQ(folders.item(0)->text(), "..");
    EXPECT_EQ(folders.item(1)->text(), "PavClub");
    folders.openEntry("PavClub");
    // The expected path is canonical, with symbolic links resolved, since a temporary folder may
    // be reached through one.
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
    // Only drive_e is made here, yet a: and c: are listed as well, and c is the drive at the
    // start.
    ASSERT_EQ(drives.count(), 3);
    EXPECT_EQ(drives.itemText(0), "a:");
    EXPECT_EQ(drives.itemText(2), "e:");
    EXPECT_EQ(drives.drive(), QChar('c'));
    EXPECT_EQ(drives.driveFolder().toStdString(), base.str() + "/drive_c");
    // A capital is accepted, and the folder name still gets the small letter: 'A' gives drive_a.
    EXPECT_TRUE(drives.setDrive('A'));
    EXPECT_EQ(drives.driveFolder().toStdString(), base.str() + "/drive_a");
    // No entry stands for q, so the call reports false.
    EXPECT_FALSE(drives.setDrive('q'));
}
