// The advertisement panel of the year book window: one entry over two tables
// (general and club adverts), each with its grid in the same place, the kind
// chosen by "General" and "Clubs", and the page and outstanding counters of both.
#pragma once
#include "results/yearbook_adverts.h"

#include <QWidget>

#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;

namespace ui {
class DataGrid;
class DataSource;
class FlagLabel;
class PanelStack;
}

class YearbookAdvertPanel : public QWidget {
    Q_OBJECT
public:
    YearbookAdvertPanel(store::Table& general, store::Table& clubs, std::function<void()> close,
                        QWidget* parent = nullptr);

    ui::DataSource* source(results::AdvertKind kind) const;
    // What the main button does: the general kind, mode New, both kinds counted.
    void start();
    void count(results::AdvertKind kind);
    void countBoth();

    void chooseKind(results::AdvertKind kind);   // "General" and "Clubs"
    void add();
    void change();
    void gridClick(results::AdvertKind grid);
    void writeToFile();
    void deleteSelected();

private:
    results::AdvertKind kind() const;
    void setKind(results::AdvertKind kind);
    store::Table& table(results::AdvertKind kind) const;
    results::AdvertEntry entry() const;
    void load(const results::AdvertEntry& entry);
    void clearEntry();
    void setMode(results::ListMode mode, const char* status);

    store::Table& m_general;
    store::Table& m_clubs;
    ui::DataSource* m_generalSource;
    ui::DataSource* m_clubSource;
    ui::PanelStack* m_grids;
    ui::DataGrid* m_generalGrid;
    ui::DataGrid* m_clubGrid;
    QLineEdit* m_name;
    QLineEdit* m_contact;
    QButtonGroup* m_size;
    QButtonGroup* m_account;
    QButtonGroup* m_content;
    ui::FlagLabel* m_mode;    // Label4
    ui::FlagLabel* m_kind;    // Label10
    QLabel* m_caption;        // Label3
    QLabel* m_status;         // Label11
    QLabel* m_counters[2][3];  // per kind: pages, accounts, content
};
