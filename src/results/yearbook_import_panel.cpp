/*
 * Lays out linked drive, folder and file lists with an import button, and reports the picked
 * file's path. The constructor builds and connects the lists; prepare() then fills them, so it has
 * to run before a file can be picked. The button only runs the callback it was given.
 */
#include "yearbook_import_panel.h"

#include "ui/buttons.h"
#include "ui/file_lists.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

YearbookImportPanel::YearbookImportPanel(const ImportPanelNames& names, std::function<void()> import,
                                         QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QLatin1String(names.panel));
    auto* layout = new QVBoxLayout(this);
    for (const QString& caption : names.captions)
        layout->addWidget(new QLabel(caption, this));
    std::tie(m_drives, m_folders) = ui::driveAndFolderLists(this, names.drives, names.folders);
    m_files = ui::named<ui::FileList>(this, names.files);
    connect(m_folders, &ui::FolderList::folderChanged, m_files, &ui::FileList::setFolder);
    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(m_drives);
    left->addWidget(m_folders, 1);
    lists->addLayout(left);
    lists->addWidget(m_files);
    layout->addLayout(lists, 1);
    // Without a name no field is made and number() returns null, so callers have to know which
    // panel they hold.
    if (names.number) {
        auto* form = new QFormLayout;
        m_number = ui::named<QLineEdit>(this, names.number);
        form->addRow(QLatin1String(names.numberCaption), m_number);
        layout->addLayout(form);
    }
    layout->addWidget(ui::button(this, names.button, QStringLiteral("Import File"), std::move(import)));
}

void YearbookImportPanel::prepare()
{
    m_files->setMask(QStringLiteral("*.db"));
    ui::showBaseDrives(m_drives, m_folders);
    // Hands over the folder directly, so the file list matches even when no folder change was
    // signalled.
    m_files->setFolder(m_folders->folder());
}

QString YearbookImportPanel::filePath() const { return m_files->filePath(); }
