// "Select where to Save File TO": writes the race result files the print options
// asked for (result_files.h) and the scheme page a scheme menu asked for
// (scheme_pages.h) into the folder picked here. Non-modal; it lives for the run
// and keeps its folder and its flag labels between uses.
#pragma once
#include "result_files.h"
#include "ui/form_dialog.h"

#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DriveList;
class FlagLabel;
class FolderList;
}

class TTextWindow : public ui::FormDialog {
    Q_OBJECT
public:
    // `database`: the open organisation's alias.
    explicit TTextWindow(std::string database, QWidget* parent = nullptr);

    ui::DriveList* DriveComboBox1;
    ui::FolderList* DirectoryListBox1;
    QLabel* Label2;
    QPushButton* BitBtn1;
    QLineEdit* Edit1;
    QLabel* Label11;
    QLabel *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10;
    QLabel *Label13, *Label14, *Label15, *Label16;
    ui::FlagLabel* Label12;   // the race: base name of the race files and their title
    ui::FlagLabel* Label17;   // kind of scheme page: "SchemeNor", "BestBird1", "Best1"
    ui::FlagLabel* Label18;   // base name of the scheme page
    ui::FlagLabel* Label20;   // "Selected": only the scheme's own races

    // What a scheme menu sets beside the labels: the number of its points
    // columns and the scheme's title. Whether a page is written is the menu's
    // "HTML" box alone, as it stands at "Create File".
    struct SchemeAsk {
        std::string pointsColumns;
        std::string title;
    };
    SchemeAsk schemeAsk;

    // The race result's rows a print run kept before its separate page replaced
    // them; written ahead of the page's. Dropped when the window closes.
    std::optional<results::KeptResult> keptResult;

    void FormShow() override;
    void FormClose() override;
    void BitBtn1Click();

private:
    std::string m_database;
};
