/*
 * Builds a dialog that picks one file from a drive, folder and file list and offers three ways to
 * filter it. Each filter button's handler takes the current pick from source(), adds the texts
 * typed in its own group box, hands both to an extraction function and passes the outcome to
 * report(). The handlers check nothing themselves: a refusal comes back as a text inside the
 * outcome. The folder list drives the file list through a signal, and FormShow() brings the two
 * into step again at each opening.
 */
#include "TFilterResult.h"

#include "race_extraction.h"
#include "ui/controls.h"
#include "ui/file_lists.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/saved_cursor.h"
#include "ui/text_conversion.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

using ui::qs;

namespace {

// Gives the text as typed, in UTF-8 and untrimmed; an empty edit gives an empty string.
std::string text(const QLineEdit* edit) { return edit->text().toStdString(); }

}

TFilterResult::TFilterResult(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("FilterResult"));
    setWindowTitle(QStringLiteral("Extract from Race Result"));
    buildControls();
}

void TFilterResult::buildControls()
{
    Label4 = ui::named<QLabel>(this, "Label4", QStringLiteral("This program will filter out of the selected race result"));
    Label5 = ui::named<QLabel>(this, "Label5",
                               QStringLiteral("1. All birds that do have the year as specified are extracted to a new  "));
    Label6 = ui::named<QLabel>(this, "Label6", QStringLiteral("file with the same name but Bird Year added"));
    Label7 = ui::named<QLabel>(this, "Label7",
                               QStringLiteral("2. All birds that do have the Group Code as specified are extracted to"));
    Label8 = ui::named<QLabel>(this, "Label8", QStringLiteral("a new file with the same name but Gx added. x = Group Code"));
    Label14 = ui::named<QLabel>(
        this, "Label14", QStringLiteral("3. All birds that do have the Nomination Code as specified are extracted "));
    Label15 = ui::named<QLabel>(this, "Label15",
                                QStringLiteral("to a new file with the same name but the Nomination Code added"));

    std::tie(DriveComboBox1, DirectoryListBox1) = ui::driveAndFolderLists(this, "DriveComboBox1", "DirectoryListBox1");
    FileListBox1 = ui::named<ui::FileList>(this, "FileListBox1");
    FileListBox1->setMask(QStringLiteral("*.db"));
    // Later folder choices reach the file list through this connection alone, so without it the
    // list would go on showing the files of the former folder.
    connect(DirectoryListBox1, &ui::FolderList::folderChanged, FileListBox1, &ui::FileList::setFolder);

    GroupBox1 = ui::named<QGroupBox>(this, "GroupBox1", QStringLiteral("Bird Year to Extract"));
    Edit2 = ui::named<QLineEdit>(this, "Edit2", QStringLiteral("2005"));
    Edit3 = ui::named<QLineEdit>(this, "Edit3", QStringLiteral("05"));
    BitBtn1 = ui::named<QPushButton>(this, "BitBtn1", QStringLiteral("Filter Bird Year"));
    // The edits and the button were created with the dialog as parent; adding them to a layout
    // installed on the group box makes them children of that box. The same holds for the two boxes
    // below.
    auto* year = new QHBoxLayout(GroupBox1);
    year->addWidget(Edit2);
    year->addWidget(Edit3);
    year->addWidget(BitBtn1);

    GroupBox2 = ui::named<QGroupBox>(this, "GroupBox2", QStringLiteral("Group Codes to Extract"));
    auto* groups = new QHBoxLayout(GroupBox2);
    // Each pair holds the address of a member pointer, so the loop can both create the edit and
    // store it in its member. The order here is the order from left to right, and BitBtn3Click()
    // passes the texts on in the same order.
    for (auto [edit, name] : {std::pair{&Edit1, "Edit1"}, {&Edit4, "Edit4"}, {&Edit5, "Edit5"}, {&Edit6, "Edit6"},
                              {&Edit7, "Edit7"}, {&Edit8, "Edit8"}}) {
        *edit = ui::named<QLineEdit>(this, name);
        groups->addWidget(*edit);
    }
    BitBtn3 = ui::named<QPushButton>(this, "BitBtn3", QStringLiteral("Filter Group Codes"));
    groups->addWidget(BitBtn3);

    GroupBox3 = ui::named<QGroupBox>(this, "GroupBox3", QStringLiteral("Nomination to Extract"));
    Edit9 = ui::named<QLineEdit>(this, "Edit9");
    BitBtn4 = ui::named<QPushButton>(this, "BitBtn4", QStringLiteral("Filter Nomination"));
    auto* nomination = new QHBoxLayout(GroupBox3);
    nomination->addWidget(Edit9);
    nomination->addWidget(BitBtn4);

    BitBtn2 = ui::named<QPushButton>(this, "BitBtn2", QStringLiteral("Close"));

    auto* lists = new QVBoxLayout;
    lists->addWidget(DriveComboBox1);
    lists->addWidget(DirectoryListBox1, 1);
    lists->addWidget(FileListBox1, 1);
    auto* filters = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Label4, Label5, Label6, Label7, Label8, Label14, Label15,
                                                      GroupBox1, GroupBox2, GroupBox3, BitBtn2})
        filters->addWidget(w);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(filters);

    connect(BitBtn1, &QPushButton::clicked, this, ui::guard([this] { BitBtn1Click(); }));
    connect(BitBtn3, &QPushButton::clicked, this, ui::guard([this] { BitBtn3Click(); }));
    connect(BitBtn4, &QPushButton::clicked, this, ui::guard([this] { BitBtn4Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
}

void TFilterResult::FormShow()
{
    ui::showBaseDrives(DriveComboBox1, DirectoryListBox1);
    // Pointing the file list at a folder it already shows is skipped, so reopening on the same
    // folder leaves the list as it was. When the two differ, the folder list wins.
    if (FileListBox1->folder() != DirectoryListBox1->folder())
        FileListBox1->setFolder(DirectoryListBox1->folder());
}

void TFilterResult::BitBtn1Click()
{
    ui::SavedCursor busy;
    report(results::extractYear(source(),
                                text(Edit2), text(Edit3)));
}

void TFilterResult::BitBtn3Click()
{
    ui::SavedCursor busy;
    // All six texts go along, empty ones included, so the extraction receives a list of six
    // however many codes were typed.
    report(results::extractGroupCodes(
        source(),
        {text(Edit1), text(Edit4), text(Edit5), text(Edit6), text(Edit7), text(Edit8)}));
}

void TFilterResult::BitBtn4Click()
{
    ui::SavedCursor busy;
    report(results::extractNomination(source(),
                                      text(Edit9)));
}

results::ExtractionSource TFilterResult::source() const
{
    // The folder is taken from the file list and not from the folder list, so that the folder and
    // the file name come from the same control and belong together.
    return {FileListBox1->folder().toStdString(), FileListBox1->fileName().toStdString()};
}

void TFilterResult::report(const results::ExtractionOutcome& outcome)
{
    // A problem comes first: if one is set, its text is shown even when copies were made. With no
    // problem and at least one copy the fixed message appears; with neither, nothing is shown.
    if (outcome.problem)
        ui::messages().info(qs(*outcome.problem));
    else if (!outcome.copies.empty())
        ui::messages().info(QStringLiteral("Selected File Filtered"));
}
