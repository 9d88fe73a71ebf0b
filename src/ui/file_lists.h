// Drive, folder and file lists for picking where files go or come from. A drive
// is a folder under the base folder (see platform/paths.h): the letter stands for
// "<base>/drive_x". Each list tells the next one through a signal.
#pragma once
#include <QComboBox>
#include <QListWidget>
#include <utility>

namespace ui {

// The drive letters the program knows: A: and C: always, and every other letter
// whose drive folder exists.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);
    void setBaseFolder(const QString& baseFolder);
    QChar drive() const;                 // lower case; null when nothing is picked
    bool setDrive(QChar letter);
    QString driveFolder() const;         // the folder the picked letter stands for

signals:
    void driveChanged(const QString& folder);

private:
    QString m_base;
};

// The sub-folders of one folder, ".." first when there is a folder above it.
// Opening an entry (double click or Enter) makes it the list's folder.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);
    void setFolder(const QString& folder);
    QString folder() const { return m_folder; }
    void openEntry(const QString& entry);

signals:
    void folderChanged(const QString& folder);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_folder;
};

// The files of one folder that match a mask such as "*.db;*.dbf", without regard
// to case, sorted by name. Only a file the user picked counts as picked: the row
// that becomes current as the list takes the focus does not. The pick is shown
// plainly whether or not the list has the focus. Act on a pick when the selection
// changes: a mouse press makes the row current before it selects it.
class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);
    void setMask(const QString& mask);
    void setFolder(const QString& folder);
    QString folder() const { return m_folder; }
    QStringList fileNames() const;
    QString fileName() const;            // the picked file's name; "" when none was picked
    QString filePath() const;            // folder and name; "" when none

private:
    void reload();

    QString m_folder;
    QStringList m_mask;
};

// A drive list named `driveName` over the folder list `folderName`, which follows
// the drive picked.
std::pair<DriveList*, FolderList*> driveAndFolderLists(QWidget* parent, const char* driveName,
                                                       const char* folderName);

// At the first showing the drives are those of the program's base folder and the
// folders those of the drive picked; later showings keep where the user went.
void showBaseDrives(DriveList* drives, FolderList* folders);

}
