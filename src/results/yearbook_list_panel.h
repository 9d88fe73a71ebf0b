// One list panel of the year book window: heading, grid, entry edits, mode and
// status labels, and the Add, Change, Delete, Write to File, Close and Write to
// Word buttons. The four single-table lists are this panel laid out from their
// names; what the buttons do comes from the list's rules (yearbook_lists.h).
#pragma once
#include "results/yearbook_lists.h"
#include "ui/data_grid.h"

#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlagLabel;
class PanelStack;
}

struct NamedButton {
    const char* name;
    const char* caption;
};

// Controls' names and captions of one list panel.
struct ListPanelNames {
    results::YearBookList list;
    const char* panel;
    const char* heading;
    const char* grid;
    const char* gridCaption;
    std::vector<ui::GridColumn> columns;
    const char* entryPanel;      // the panel holding the edits; nullptr: the list panel itself
    const char* entryCaption;
    std::vector<const char*> edits;   // in the order of the rules' entries
    const char* modeLabel;
    const char* statusLabel;
    NamedButton add, change, remove, write, close, word;
    const char* openFocus;       // the field a main button puts the focus on
    const char* besideField;     // a fixed caption stands beside this field's edit
    const char* besideCaption;
    bool entryPanelOnClick;      // a grid click or a deletion brings the entry panel forward
};

class YearbookListPanel : public QWidget {
    Q_OBJECT
public:
    // `close` brings the window's start panel forward; `database` is the alias
    // the Write to Word button reads the list through.
    YearbookListPanel(ListPanelNames names, store::Table& table, std::string database,
                      std::function<void()> close, QWidget* parent = nullptr);

    QLineEdit* edit(const char* field) const;
    ui::DataSource* source() const { return m_source; }
    // Beside the list's own buttons: an import button and its panel, stacked with the entries.
    QPushButton* addButton(NamedButton button, std::function<void()> handler);
    void addSidePanel(QWidget* panel);
    void showSidePanel(QWidget* panel);

    // What the main button does: mode New, the adding text and the focus.
    void start();
    void add();
    void change();
    void gridClick();
    void writeToFile();
    void deleteSelected();
    void writeToWord();

private:
    results::Entries entries() const;
    void load(const results::Entries& loaded);
    void clearEntries();
    void setMode(results::ListMode mode);
    void focus(const char* field);
    void showEntries();

    ListPanelNames m_names;
    const results::ListRules& m_rules;
    store::Table& m_table;
    std::string m_database;
    ui::DataSource* m_source;
    ui::DataGrid* m_grid;
    ui::PanelStack* m_sides = nullptr;
    QWidget* m_entryPanel;
    std::map<std::string, QLineEdit*> m_edits;   // by field
    ui::FlagLabel* m_mode;
    QLabel* m_status;
    QBoxLayout* m_buttons;
};
