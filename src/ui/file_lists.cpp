#include "file_lists.h"

#include "controls.h"
#include "shared_values.h"
#include "platform/paths.h"

#include <QDir>
#include <QKeyEvent>

namespace ui {

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this] { emit driveChanged(driveFolder()); });
}

void DriveList::setBaseFolder(const QString& baseFolder)
{
    m_base = baseFolder;
    QStringList letters{QStringLiteral("a"), QStringLiteral("c")};
    const auto found = QDir(baseFolder).entryList({QStringLiteral("drive_?")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : found) {
        const QString letter = name.right(1).toLower();
        if (letter[0].isLetter() && !letters.contains(letter))
            letters << letter;
    }
    letters.sort();
    clear();
    for (const QString& letter : letters)
        addItem(letter + QLatin1Char(':'));
    setDrive(QLatin1Char('c'));
}

QChar DriveList::drive() const { return currentIndex() < 0 ? QChar() : currentText().at(0); }

bool DriveList::setDrive(QChar letter)
{
    const int i = findText(QString(letter.toLower()) + QLatin1Char(':'));
    if (i >= 0)
        setCurrentIndex(i);
    return i >= 0;
}

QString DriveList::driveFolder() const
{
    if (drive().isNull())
        return {};
    return QString::fromStdString(platform::driveFolder(drive().toLatin1(), m_base.toStdString()));
}

FolderList::FolderList(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { openEntry(item->text()); });
}

void FolderList::setFolder(const QString& folder)
{
    m_folder = QDir::cleanPath(QDir(folder).absolutePath());
    clear();
    QDir dir(m_folder);
    if (!dir.isRoot())
        addItem(QStringLiteral(".."));
    addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase));
    emit folderChanged(m_folder);
}

void FolderList::openEntry(const QString& entry)
{
    setFolder(QDir(m_folder).filePath(entry));
}

void FolderList::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        openEntry(currentItem()->text());
        return;
    }
    QListWidget::keyPressEvent(event);
}

FileList::FileList(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The pick keeps its highlight when the focus goes to the button that acts on it.
    QPalette shown = palette();
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        shown.setColor(QPalette::Inactive, role, shown.color(QPalette::Active, role));
    setPalette(shown);
}

void FileList::setMask(const QString& mask)
{
    m_mask = mask.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& part : m_mask)
        part = part.trimmed();
    reload();
}

void FileList::setFolder(const QString& folder)
{
    m_folder = folder;
    reload();
}

void FileList::reload()
{
    clear();
    if (m_folder.isEmpty())
        return;
    // Without QDir::CaseSensitive the mask matches "RACE.DB" as well as "race.db".
    addItems(QDir(m_folder).entryList(m_mask, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase));
}

QStringList FileList::fileNames() const
{
    QStringList names;
    for (int i = 0; i < count(); ++i)
        names << item(i)->text();
    return names;
}

QString FileList::fileName() const
{
    const QList<QListWidgetItem*> picked = selectedItems();
    return picked.isEmpty() ? QString() : picked.front()->text();
}

QString FileList::filePath() const
{
    return fileName().isEmpty() ? QString() : QDir(m_folder).filePath(fileName());
}

std::pair<DriveList*, FolderList*> driveAndFolderLists(QWidget* parent, const char* driveName, const char* folderName)
{
    auto* drives = named<DriveList>(parent, driveName);
    auto* folders = named<FolderList>(parent, folderName);
    QObject::connect(drives, &DriveList::driveChanged, folders, &FolderList::setFolder);
    return {drives, folders};
}

void showBaseDrives(DriveList* drives, FolderList* folders)
{
    if (drives->count() != 0)
        return;
    drives->setBaseFolder(QString::fromStdString(shared().baseFolder));
    folders->setFolder(drives->driveFolder());
}

}
