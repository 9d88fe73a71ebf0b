/*
 * Builds one list's panel from a set of names and joins its buttons to the list's rules. The
 * edits' texts are gathered by field name and handed to the rules with the shared table; the
 * outcome comes back as a message, entries to clear or load, and a field to focus. The mode label
 * is the only place the mode is kept: the buttons set it and writing reads it back. The grid shows
 * the same table, so it is refreshed after a write or a deletion.
 */
#include "yearbook_list_panel.h"

#include "results/yearbook_list_documents.h"
#include "ui/buttons.h"
#include "ui/controls.h"
#include "ui/docx_handoff.h"
#include "ui/flag_label.h"
#include "ui/messages.h"
#include "ui/panel_stack.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// An area code of up to three digits in brackets, then three and four digits. The
// blank is a space, so an untouched field reads "(   )   -    " as it is stored.
constexpr const char* telephoneMask = "(000)999-9999; ";

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The text to store: a masked edit's brackets, dash and blanks go with the number.
std::string storedText(const QLineEdit& edit)
{
    // With a mask set, Qt's text() drops the blanks while displayText() keeps them: a number
    // without its area code gives "(   )345-6789" here, not "()345-6789".
    return (edit.inputMask().isEmpty() ? edit.text() : edit.displayText()).toStdString();
}

}

// The rules are looked up from m_names, so that member must stay declared before m_rules. `names`
// is moved from, and the body reads m_names instead.
YearbookListPanel::YearbookListPanel(ListPanelNames names, store::Table& table, std::string database,
                                     std::function<void()> close, QWidget* parent)
    : QWidget(parent),
      m_names(std::move(names)),
      m_rules(results::listRules(m_names.list)),
      m_table(table),
      m_database(std::move(database))
{
    setObjectName(QLatin1String(m_names.panel));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QLatin1String(m_names.heading), this);
    ui::setTitleFont(*heading, 1.3);
    layout->addWidget(heading);

    layout->addWidget(new QLabel(QLatin1String(m_names.gridCaption), this));
    m_source = new ui::DataSource(m_table, this);
    m_grid = ui::named<ui::DataGrid>(this, m_names.grid);
    m_grid->bind(m_source, m_names.columns);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(m_grid, &ui::DataGrid::cellClicked, this, ui::guard([this] { gridClick(); }));
    layout->addWidget(m_grid, 1);

    // The edits go on a panel of their own in a stack when one is named, else straight on this
    // panel; m_sides then stays null.
    QWidget* entries = this;
    if (m_names.entryPanel) {
        m_sides = ui::named<ui::PanelStack>(this, "Sides");
        entries = ui::named<QWidget>(m_sides, m_names.entryPanel);
        m_sides->addPanel(entries);
        layout->addWidget(m_sides);
    }
    m_entryPanel = entries;
    auto* entryLayout = new QVBoxLayout;
    if (m_names.entryCaption)
        entryLayout->addWidget(new QLabel(QLatin1String(m_names.entryCaption), entries));
    auto* form = new QFormLayout;
    for (std::size_t i = 0; i < m_rules.entries.size(); ++i) {
        const results::EntryField& field = m_rules.entries[i];
        // Edits are paired with the rules' entries by position; fewer names than entries throws
        // here.
        auto* edit = ui::named<QLineEdit>(entries, m_names.edits.at(i));
        if (std::string(field.field) == "Telephone")
            edit->setInputMask(QLatin1String(telephoneMask));
        m_edits[field.field] = edit;
        QWidget* row = edit;
        if (m_names.besideField && std::string(field.field) == m_names.besideField) {
            row = new QWidget(entries);
            auto* beside = new QHBoxLayout(row);
            beside->setContentsMargins(0, 0, 0, 0);
            beside->addWidget(new QLabel(QLatin1String(m_names.besideCaption), row));
            beside->addWidget(edit, 1);
        }
        form->addRow(QLatin1String(field.caption), row);
    }
    entryLayout->addLayout(form);

    m_mode = new ui::FlagLabel(QLatin1String(m_names.modeLabel), this);
    m_status = ui::named<QLabel>(entries, m_names.statusLabel);
    entryLayout->addWidget(m_status);
    auto* entryButtons = new QHBoxLayout;
    entryButtons->addWidget(ui::button(entries, m_names.add.name, QLatin1String(m_names.add.caption),
                                       [this] { add(); }));
    entryButtons->addWidget(ui::button(entries, m_names.change.name, QLatin1String(m_names.change.caption),
                                       [this] { change(); }));
    entryButtons->addWidget(ui::button(entries, m_names.remove.name, QLatin1String(m_names.remove.caption),
                                       [this] { deleteSelected(); }));
    entryButtons->addWidget(ui::button(entries, m_names.write.name, QLatin1String(m_names.write.caption),
                                       [this] { writeToFile(); }));
    entryLayout->addLayout(entryButtons);
    if (m_names.entryPanel)
        entries->setLayout(entryLayout);
    else
        layout->addLayout(entryLayout);

    m_buttons = new QHBoxLayout;
    m_buttons->addWidget(ui::button(this, m_names.word.name, QLatin1String(m_names.word.caption),
                                    [this] { writeToWord(); }));
    m_buttons->addStretch(1);
    m_buttons->addWidget(ui::button(this, m_names.close.name, QLatin1String(m_names.close.caption),
                                    [close = std::move(close)] { close(); }));
    layout->addLayout(m_buttons);
}

QLineEdit* YearbookListPanel::edit(const char* field) const { return m_edits.at(field); }

QPushButton* YearbookListPanel::addButton(NamedButton button, std::function<void()> handler)
{
    auto* made = ui::button(this, button.name, QLatin1String(button.caption), std::move(handler));
    // The row ends with the stretch and Close, and inserting two from the end keeps them last.
    // With Word, stretch and Close the count is 3, so the button goes to index 1; the next one
    // goes to index 2, right of it.
    m_buttons->insertWidget(m_buttons->count() - 2, made);
    return made;
}

// Needs a list with an entry panel, as only then is there a stack. The entries are put in front
// again after each addition.
void YearbookListPanel::addSidePanel(QWidget* panel)
{
    m_sides->addPanel(panel);
    m_sides->bringToFront(m_entryPanel);
}

void YearbookListPanel::showSidePanel(QWidget* panel) { m_sides->bringToFront(panel); }

void YearbookListPanel::start()
{
    showEntries();
    setMode(results::ListMode::New);
    focus(m_names.openFocus);
}

void YearbookListPanel::add()
{
    setMode(results::ListMode::New);
    clearEntries();
    focus(m_rules.focusField);
}

// Loads nothing: the edits keep their texts, which a later write puts into the table's current
// row.
void YearbookListPanel::change()
{
    setMode(results::ListMode::Change);
    focus(m_rules.changeFocus);
}

void YearbookListPanel::gridClick()
{
    // Takes the table's current row, not the clicked cell, so all the edits are filled whichever
    // column was clicked.
    load(results::rowEntries(m_table, m_rules));
    setMode(results::ListMode::Change);
    if (m_names.entryPanelOnClick)
        showEntries();
}

void YearbookListPanel::writeToFile()
{
    const auto mode = results::findMode(m_mode->value().toStdString());
    if (!mode)
        return;
    const results::ListOutcome outcome = results::writeEntries(m_table, m_rules, *mode, entries());
    m_source->refresh();
    if (!outcome.message.empty())
        ui::messages().info(qs(outcome.message));
    // A change clears nothing and leaves the focus alone. After a new row only the kept entry
    // survives, so the CU bands hold their Year for the next row.
    if (outcome.clearEntries)
        clearEntries();
    focus(outcome.focusField);
}

void YearbookListPanel::deleteSelected()
{
    // The row is found by the key in the edits, not by the grid's selection, so a key retyped
    // after a click decides which row goes.
    const results::DeleteOutcome outcome = results::deleteEntries(m_table, m_rules, entries());
    m_source->refresh();
    if (!outcome.message.empty()) {
        ui::messages().info(qs(outcome.message));
        // A refused deletion leaves the edits as typed, so the number can be corrected.
        return;
    }
    load(outcome.loaded);
    setMode(results::ListMode::Change);
    if (m_names.entryPanelOnClick)
        showEntries();
}

void YearbookListPanel::writeToWord()
{
    // The list is read only when the function passed here is called with a path, through
    // m_database and not m_table.
    ui::saveAndOpenDocx(this, qs(results::listDocumentName(m_names.list)),
                        [this](const std::string& path) {
                            return ui::docxFailure(
                                path, platform::writeDocx(path, results::listDocument(m_database, m_names.list)));
                        });
}

results::Entries YearbookListPanel::entries() const
{
    results::Entries out;
    for (const auto& [field, edit] : m_edits)
        out[field] = storedText(*edit);
    return out;
}

void YearbookListPanel::load(const results::Entries& loaded)
{
    // at() throws for a field without an edit; rowEntries() gives just the rules' fields, and each
    // of them has one.
    for (const auto& [field, text] : loaded)
        m_edits.at(field)->setText(qs(text));
}

void YearbookListPanel::clearEntries()
{
    // The null test comes first, as a std::string must not be compared with a null pointer. A
    // cleared masked edit still stores its brackets and dash.
    for (const auto& [field, edit] : m_edits)
        if (!m_rules.keptField || field != m_rules.keptField)
            edit->clear();
}

void YearbookListPanel::setMode(results::ListMode mode)
{
    m_mode->setValue(QLatin1String(results::modeText(mode)));
    m_status->setText(
        QLatin1String(mode == results::ListMode::New ? m_rules.addingText : m_rules.changingText));
}

void YearbookListPanel::focus(const char* field)
{
    if (field)
        m_edits.at(field)->setFocus();
}

void YearbookListPanel::showEntries()
{
    if (m_sides)
        m_sides->bringToFront(m_entryPanel);
}
