// "Extract from Race Result": filtered copies of a race file picked from any
// folder, by bird year, group codes or nomination. It lives for the run, so the
// folder, the pick and the typed texts stay between openings.
#pragma once
#include "ui/form_dialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace results {
struct ExtractionOutcome;
struct ExtractionSource;
}

namespace ui {
class DriveList;
class FileList;
class FolderList;
}

class TFilterResult : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TFilterResult(QWidget* parent = nullptr);

    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label14;
    QLabel* Label15;
    ui::DriveList* DriveComboBox1;
    ui::FolderList* DirectoryListBox1;
    ui::FileList* FileListBox1;
    QGroupBox* GroupBox1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QPushButton* BitBtn1;
    QGroupBox* GroupBox2;
    QLineEdit* Edit1;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QLineEdit* Edit7;
    QLineEdit* Edit8;
    QPushButton* BitBtn3;
    QGroupBox* GroupBox3;
    QLineEdit* Edit9;
    QPushButton* BitBtn4;
    QPushButton* BitBtn2;

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn4Click();

private:
    void buildControls();
    results::ExtractionSource source() const;
    // Tells what the run made or why it made nothing.
    void report(const results::ExtractionOutcome& outcome);
};
