/*
 * Three lists for choosing a file: drives, the folders within one, and the files of a folder that
 * match a mask. Choosing a drive emits its folder, which driveAndFolderLists connects to the
 * folder list; that list refills itself and emits the new path. The file list refills when its own
 * setFolder or setMask is called. Folder contents are read afresh at each refill, and paths are
 * cleaned as they are joined.
 */
#include "file_lists.h"

#include "controls.h"
#include "shared_values.h"
#include "platform/folder_listing.h"
#include "platform/paths.h"

#include <QDir>
#include <QKeyEvent>
#include <QRegularExpression>

#include <algorithm>

namespace ui {

namespace {

// The names a mask of wildcards takes ("*.db;*.dbf" as a list), without regard
// to case, as a picker matches "RACE.DB" as well as "race.db"; every name for no
// mask. Sorted without regard to case.
QStringList matching(const std::vector<std::string>& names, const QStringList& masks)
{
    // Built once for all names. Each pattern must match the whole name, so "*.db" takes "race.db"
    // but not "race.dbf".
    std::vector<QRegularExpression> patterns;
    for (const QString& mask : masks)
        patterns.emplace_back(QRegularExpression::wildcardToRegularExpression(mask),
                              QRegularExpression::CaseInsensitiveOption);
    QStringList taken;
    for (const std::string& name : names) {
        const QString shown = QString::fromStdString(name);
        if (patterns.empty() || std::any_of(patterns.begin(), patterns.end(),
                                            [&](const QRegularExpression& p) { return p.match(shown).hasMatch(); }))
            taken << shown;
    }
    // Names that differ only in case compare equal and keep the order they were listed in.
    std::stable_sort(taken.begin(), taken.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return taken;
}

QString entryPath(const QString& folder, const QString& name)
{
    // Cleaning resolves "..": "/data/races" with ".." gives "/data".
    return QDir::cleanPath(folder + u'/' + name);
}

}

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    // Qt gives activated only for the user's choice, so setDrive emits no driveChanged and code
    // that calls it must set the folder itself.
    connect(this, &QComboBox::activated, this, [this] { emit driveChanged(driveFolder()); });
}

void DriveList::setBaseFolder(const QString& baseFolder)
{
    m_base = baseFolder;
    // These two are offered whether or not the base folder holds a matching folder.
    QStringList letters{QStringLiteral("a"), QStringLiteral("c")};
    const auto found = matching(platform::listedEntries(baseFolder.toStdString()).folders, {QStringLiteral("drive_?")});
    for (const QString& name : found) {
        const QString letter = name.right(1).toLower();
        // With "drive_d", "DRIVE_D" and "drive_1" found, only "d" is added: the second is a
        // duplicate once lowered, and the digit is no letter.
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
    // The entries are lower case and findText minds case, so "D" is looked up as "d:". An unknown
    // letter leaves the choice as it was.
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
    // A relative folder is taken from the current directory, so m_folder is absolute and both the
    // root test and ".." work on it.
    m_folder = QDir::cleanPath(QDir::isAbsolutePath(folder) ? folder : QDir::currentPath() + u'/' + folder);
    clear();
    if (m_folder != QStringLiteral("/"))
        addItem(QStringLiteral(".."));
    addItems(matching(platform::listedEntries(m_folder.toStdString()).folders, {}));
    // Emitted last, when the list already shows the new folder, and on every call, even for the
    // same folder.
    emit folderChanged(m_folder);
}

void FolderList::openEntry(const QString& entry)
{
    // ".." needs no case of its own, since entryPath resolves it to the parent.
    setFolder(entryPath(m_folder, entry));
}

void FolderList::keyPressEvent(QKeyEvent* event)
{
    // Enter ends here and is not passed on, so the base class cannot activate the entry a second
    // time.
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
    // "*.db; *.dbf" becomes two masks, trimmed below; an empty mask leaves none, which shows every
    // file.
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
    // Lets setMask be called before a folder is set; the list then stays empty.
    if (m_folder.isEmpty())
        return;
    addItems(matching(platform::listedEntries(m_folder.toStdString()).files, m_mask));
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
    // Without the test, no pick would give the folder's own path as if it were a file.
    return fileName().isEmpty() ? QString() : entryPath(m_folder, fileName());
}

std::pair<DriveList*, FolderList*> driveAndFolderLists(QWidget* parent, const char* driveName, const char* folderName)
{
    auto* drives = named<DriveList>(parent, driveName);
    auto* folders = named<FolderList>(parent, folderName);
    // One way only: opening folders does not change the drive shown.
    QObject::connect(drives, &DriveList::driveChanged, folders, &FolderList::setFolder);
    return {drives, folders};
}

void showBaseDrives(DriveList* drives, FolderList* folders)
{
    // A filled drive list means this has run before, so a later call keeps the user's drive and
    // folder.
    if (drives->count() != 0)
        return;
    drives->setBaseFolder(QString::fromStdString(shared().baseFolder));
    folders->setFolder(drives->driveFolder());
}

}
