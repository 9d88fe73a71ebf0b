/*
 * Opens an organisation directly through the app and store layers, with no window involved, and
 * lets tests append and read rows by table name. The base folder goes into the shared values
 * before each test, and open() derives the rest from it. Rows are reached through the organisation
 * alias, so open() has to come before addRow() and rows().
 */
#include "opened_organisation.h"

#include "app/level_registry.h"
#include "app/organisation_opening.h"
#include "platform/folders.h"
#include "store/engine.h"
#include "ui/shared_values.h"

void OpenedOrganisation::SetUp()
{
    // Starting from default values keeps an organisation set by an earlier test from leaking into
    // this one.
    ui::shared() = ui::SharedValues{};
    ui::shared().baseFolder = m_base.str();
}

void OpenedOrganisation::TearDown()
{
    m_filesData.close();
    store::engine().closeAll();
    ui::shared() = ui::SharedValues{};
}

void OpenedOrganisation::open(race::Level level)
{
    platform::makeFolders((m_base / race::names(level).folder).string());
    auto& shared = ui::shared();
    shared.setOrganisationName(m_name);
    shared.organisationLevel = race::levelCode(level);
    shared.organisationFolder = app::organisationFolder(shared.baseFolder, level, m_name);
    // A failed ASSERT returns from open() only, so the calling test carries on unless it checks
    // for a fatal failure.
    ASSERT_EQ(app::openOrganisation({level, shared.organisationFolder, shared.countryIndex}, m_filesData),
              app::OpeningResult::Opened);
}

std::string OpenedOrganisation::folder() const { return ui::shared().organisationFolder; }

void OpenedOrganisation::addRow(const std::string& table,
                                const std::vector<std::pair<std::string, store::Value>>& values)
{
    store::Table t(app::organisationAlias, table);
    t.open();
    t.append();
    for (const auto& [field, value] : values)
        t.setValue(field, value);
    t.post();
}

std::vector<std::vector<store::Value>> OpenedOrganisation::rows(const std::string& table, const std::string& index)
{
    store::Table t(app::organisationAlias, table);
    t.setIndexName(index);
    t.open();
    std::vector<std::vector<store::Value>> out;
    for (t.first(); !t.eof(); t.next()) {
        std::vector<store::Value> row;
        // Values follow the field order of the table's definition, so a test can index a row by
        // field position.
        for (const auto& field : t.definition().fields)
            row.push_back(t.value(field.name));
        out.push_back(std::move(row));
    }
    return out;
}

std::vector<std::string> OpenedOrganisation::files() const { return platform::folderEntries(folder()); }

std::vector<std::string> OpenedOrganisation::tableFiles() const
{
    std::vector<std::string> out;
    for (const auto& name : files())
        if (name.size() > 3 && name.compare(name.size() - 3, 3, ".db") == 0)
            out.push_back(name);
    return out;
}
