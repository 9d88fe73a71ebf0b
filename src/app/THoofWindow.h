// The main window: lists the organisations of the four levels, adds new ones, lets
// the user pick the country of new organisations, and opens the one picked. It
// stays for the whole run; closing it ends the program.
#pragma once
#include "layout_migration.h"
#include "organisation/organisation_opening.h"
#include "platform/change_refusal.h"
#include "store/table.h"
#include "ui/levels.h"

#include <QPointer>
#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QListWidget;

namespace ui {
class ButtonLabel;
class FolderList;
}

class THoofWindow : public QWidget {
    Q_OBJECT
public:
    explicit THoofWindow(QWidget* parent = nullptr);
    ~THoofWindow() override;

    ui::ButtonLabel* ClubLable;
    ui::ButtonLabel* DivLable;
    ui::ButtonLabel* FedLable;
    ui::ButtonLabel* CombineLable;
    QComboBox* ClubCombo;
    QComboBox* SecCombo;
    QComboBox* FedCombo;
    QComboBox* ComCombo;
    QComboBox* ComboBox1;
    ui::ButtonLabel* HoofExitButton;
    QLabel* Label1;
    QLabel* Label3;
    QLabel* Label4;
    ui::FolderList* DirectoryListBox1;
    QListWidget* ListBox1;
    store::Table Table1;
    store::Table Table2;

    // The main option window, once there is one: shown at the end of an opening, and
    // while it is on screen this window neither adds nor opens an organisation, so
    // `OrganisationName` keeps naming the open one.
    void setOptionWindow(QWidget* window);
    bool optionWindowOnScreen() const;

    // Tests put a mover in that refuses; the window keeps the file-system one otherwise.
    void setEntryMover(app::EntryMover* mover) { m_mover = mover ? mover : &m_fileSystemMover; }
    // Tests put a registration in that refuses; an empty one puts the engine's back.
    void setAliasRegistration(organisation::AliasRegistration registration);

    void FormCreate();
    void FormShow();
    void ClubLableClick();
    void DivLableClick();
    void FedLableClick();
    void CombineLableClick();
    void ClubComboKeyPress();
    void SecComboKeyPress();
    void FedComboKeyPress();
    void ComComboKeyPress();
    void ComboBox1Click();
    void BitBtn1Click(QComboBox* sender);
    void HoofExitButtonClick();
    void FormClose();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void addOrganisation(const ui::LevelInfo& level);
    void keyTyped(const ui::LevelInfo& level);
    // The open registry's names in the level's list; none where `registryOpen` is false.
    void fillLevel(const ui::LevelInfo& level, bool registryOpen);
    QComboBox* listOf(const ui::LevelInfo& level) const;
    void followOptionWindow();
    // `OpenOrganisation` with its progress caption, hourglass and message; true when opened.
    bool openOrganisation(const ui::LevelInfo& level, const std::string& name);

    std::array<ui::ButtonLabel*, 4> m_addLabels{};
    std::array<QComboBox*, 4> m_lists{};
    QPointer<QWidget> m_optionWindow;
    app::FileSystemMover m_fileSystemMover;
    app::EntryMover* m_mover = &m_fileSystemMover;
    organisation::AliasRegistration m_registerAlias = organisation::registerAliasWithEngine;
    // Why nothing may be written in the base folder; Writable where it may.
    platform::ChangeRefusal m_basePlace = platform::ChangeRefusal::None;
    bool m_shownOnce = false;
    bool m_closed = false;
};
