#include "opened_organisation.h"

#include "app/organisation_opening.h"
#include "platform/folders.h"
#include "store/engine.h"
#include "ui/shared_values.h"

namespace {

class NoProgress final : public app::OpeningProgress {
public:
    void showProgress(const QString&) override {}
    void hideProgress() override {}
};

}

void OpenedOrganisation::SetUp()
{
    ui::shared() = ui::SharedValues{};
    ui::shared().baseFolder = m_base.str();
}

void OpenedOrganisation::TearDown()
{
    m_filesData.close();
    store::engine().closeAll();
    ui::shared() = ui::SharedValues{};
}

void OpenedOrganisation::open(ui::Level level)
{
    const auto& info = ui::levelInfo(level);
    platform::makeFolders((m_base / info.folder).string());
    NoProgress progress;
    app::OrganisationOpening opening(progress, m_filesData);
    ASSERT_EQ(opening.open(info, m_name), app::OpeningResult::Opened);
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
