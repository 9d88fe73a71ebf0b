// A year book import panel: drive, folder and file lists over "*.db" files and
// an "Import File" button, with an optional number field. The window decides
// what the button imports; the panel only says which file was picked.
#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace ui {
class DriveList;
class FileList;
class FolderList;
}

struct ImportPanelNames {
    const char* panel;
    QStringList captions;       // above the lists
    const char* drives;
    const char* folders;
    const char* files;
    const char* number;         // the number field; nullptr: none
    const char* numberCaption;
    const char* button;
};

class YearbookImportPanel : public QWidget {
    Q_OBJECT
public:
    YearbookImportPanel(const ImportPanelNames& names, std::function<void()> import, QWidget* parent = nullptr);

    // Every showing of the window: the file mask set again, and the drives the
    // first time.
    void prepare();
    QString filePath() const;
    QLineEdit* number() const { return m_number; }

private:
    ui::DriveList* m_drives;
    ui::FolderList* m_folders;
    ui::FileList* m_files;
    QLineEdit* m_number = nullptr;
};
