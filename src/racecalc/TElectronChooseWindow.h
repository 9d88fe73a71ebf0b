// "Electronic Clocks Option": the dialog of the options row "Import Electronic
// Clocks". It opens the clock data window to download clocks, and tells its caller
// where to import from (another computer's folder or this organisation's own) or
// that no import is wanted, with the clock variation to use on all clocks. It
// lives for the run and is shown modally; the clock data window it opens stays
// usable over it as its child until it closes.
#pragma once
#include "clock_import_mode.h"

#include "ui/form_dialog.h"

#include <QPointer>
#include <QString>

#include <optional>

class QFrame;
class QLineEdit;
class QPushButton;

namespace ui {
class DriveList;
class FolderList;
}

class TElectronChooseWindow : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TElectronChooseWindow(QWidget* parent = nullptr);
    ~TElectronChooseWindow() override;

    QLineEdit* Edit1;   // "Enter Clock Variation to use on All Clocks", whole seconds
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4;
    QFrame* Panel1;     // "Select Other Source"
    ui::DriveList* DriveComboBox1;
    ui::FolderList* DirectoryListBox1;
    QPushButton* BitBtn5;   // "O K"

    void FormShow() override;
    void FormClose() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();

    struct Choice {
        racecalc::ClockImportMode mode = racecalc::ClockImportMode::None;
        QString folder;      // OtherFolder: the folder chosen, for `Label144`
        QString variation;   // `Edit1` as it stood, for `VariationEdit` or the import
    };
    // What the last showing chose; nothing when it was closed by its frame, which
    // leaves the caller's mode as it was.
    const std::optional<Choice>& choice() const { return m_choice; }

private:
    void choose(racecalc::ClockImportMode mode, const QString& folder = {});
    // The clock data window becomes a window of its own again, still on screen if it was.
    void giveBackClockWindow();

    std::optional<Choice> m_choice;
    QPointer<QWidget> m_clockWindow;
};
