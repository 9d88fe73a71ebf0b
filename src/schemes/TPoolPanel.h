// The panel "Create Pools and Inter Club Competition" of the scheme window: the
// normal and progressive pool templates of a chosen level, typed into grids and
// kept in the order of entry. "OK" applies a normal template to the per-race
// pools of its names; "O K" computes the progressive ladder.
#pragma once
#include "scheme_window_host.h"
#include "store/table.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace ui {
class DataGrid;
class DataSource;
}

class TPoolPanel : public QWidget {
    Q_OBJECT
public:
    TPoolPanel(SchemeWindowHost& host, QWidget* parent = nullptr);
    ~TPoolPanel() override;

    QStackedWidget* PoolPanels;
    QPushButton* NormalPoolsBtn;
    QPushButton* ProgPoolsBtn;
    QComboBox* NormalLevelCombo;
    ui::DataGrid* NormalGrid;
    QPushButton* NormalOKBtn;
    QPushButton* NormalDeleteBtn;
    QComboBox* ProgLevelCombo;
    ui::DataGrid* ProgGrid;
    QLineEdit* BRatioEdit;
    QLineEdit* ERatioEdit;
    QPushButton* ProgOKBtn;
    QPushButton* ProgDeleteBtn;

    // The start of the pools panel, the level lists read again.
    void reset();
    void closeTables();
    void NormalOKBtnClick();
    void ProgOKBtnClick();

private:
    QWidget* normalPanel();
    QWidget* progressivePanel();
    void pickLevel(bool normal, const QString& level);
    void deleteCurrent(store::Table& table, ui::DataSource* source);
    void done(const std::optional<std::string>& refused);

    SchemeWindowHost& m_host;
    QWidget* m_start;
    QWidget* m_normalPanel;
    QWidget* m_progPanel;
    store::Table m_normal, m_prog;
    ui::DataSource* m_normalSource;
    ui::DataSource* m_progSource;
    std::string m_normalLevel, m_progLevel;
};
