/*
 * Builds the other organisation's files in a folder beside the open one and runs them through the
 * import. Our own layout comes from copying a table file of the open organisation, the dBASE
 * layout from field lists written with shapelib. importFile follows the whole path from name to
 * kind, opened source and outcome, and expectRefused wraps it to show that a refusal leaves the
 * folder alone. An organisation must be open first, since both the table copies and the import use
 * it.
 */
#include "import_fixture.h"

#include "catalogue/organisation_alias.h"
#include "exchange/import_source.h"
#include "exchange/register_files.h"
#include "organisation/organisation_facts.h"
#include "platform/paths.h"
#include "store/bound_table.h"
#include "store/engine.h"
#include "store/foreign_table.h"
#include "store/table.h"
#include "store/text_format.h"
#include "dbf_number.h"
#include "file_bytes.h"

#include <shapefil.h>

#include <algorithm>
#include <filesystem>

namespace exchangetest {

void ImportFixture::SetUp() { openAt(race::Level::Club); }

void ImportFixture::openAt(race::Level level)
{
    m_level = level;
    open(level);
    std::filesystem::create_directories(other());
}

std::string ImportFixture::other() const { return platform::joinPath(base(), "Other"); }

void ImportFixture::giveFile(const std::string& table, const std::vector<FieldValues>& rows,
                             const std::string& fileName) const
{
    const std::string name = fileName.empty() ? table + ".db" : fileName;
    // The copy brings the layout but also the open organisation's rows, so it is emptied before
    // the given rows go in.
    store::copyTableFile(platform::joinPath(folder(), table + ".db"), platform::joinPath(other(), name));
    store::Table t(other(), name);
    t.emptyTable();
    for (const auto& row : rows)
        testsupport::addRow(other(), name, row);
}

void ImportFixture::giveDbf(const std::string& fileName, const std::vector<DbfField>& fields,
                            const std::vector<std::vector<std::string>>& rows) const
{
    const std::string path = platform::joinPath(other(), fileName);
    DBFHandle h = DBFCreate(path.c_str());
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_NE(h, nullptr);
    for (const auto& f : fields)
        DBFAddField(h, f.name,
                    f.type == 'C'   ? FTString
                        : f.type == 'I' ? FTInteger
                        : f.type == 'D' ? FTDate
                                        : FTDouble,
                    f.width, f.decimals);
    // A row must hold a text for each field, in field order, as its length is not checked.
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < fields.size(); ++c) {
            const int row = static_cast<int>(r), col = static_cast<int>(c);
            // An empty date skips this branch and is written as a null, like an empty number.
            // Empty text is written as an empty string. A number text must parse, since the result
            // is used unchecked.
            if (fields[c].type == 'D' && !rows[r][c].empty()) {
                // The library writes a date field's text only as raw bytes ("yyyymmdd").
                std::string date = rows[r][c];
                // The call takes a pointer to characters it may change, hence the local copy of
                // the text.
                DBFWriteAttributeDirectly(h, row, col, date.data());
            } else if (fields[c].type == 'C')
                DBFWriteStringAttribute(h, row, col, rows[r][c].c_str());
            else if (rows[r][c].empty())
                DBFWriteNULLAttribute(h, row, col);
            else
                testsupport::writeDbfNumber(h, row, col, *store::parseFloat(rows[r][c]));
        }
    // Closing writes out the last record and the header, so the file is complete only from here
    // on.
    DBFClose(h);
}

void ImportFixture::giveEarlierMembers(const std::vector<std::vector<std::string>>& rows) const
{
    giveDbf("NAAMLYS.DBF",
            {{"LIDNO", 'C', 6, 0},   {"NAAM", 'C', 30, 0},   {"VOORL", 'C', 14, 0}, {"VAN", 'C', 20, 0},
             {"GROEP", 'C', 3, 0},   {"ADRES1", 'C', 30, 0}, {"ADRES2", 'C', 30, 0}, {"ADRES3", 'C', 30, 0},
             {"ADRES4", 'C', 30, 0}, {"POSKODE", 'C', 6, 0}, {"BREED1", 'N', 3, 0}, {"BREED2", 'N', 3, 0},
             {"BREED3", 'N', 6, 2},  {"LONG1", 'N', 3, 0},   {"LONG2", 'N', 3, 0},  {"LONG3", 'N', 6, 2},
             {"HUISTEL", 'C', 15, 0}, {"WERKTEL", 'C', 15, 0}, {"KLUBNAAM", 'C', 30, 0}},
            rows);
}

std::vector<std::string> ImportFixture::earlierMember(const char* no, const char* naam, const char* groep,
                                                      const char* club)
{
    // The order is that of the fields in giveEarlierMembers, and tests change values by index: 10
    // is BREED1 and 12 is BREED3. "12.50" is stored as a number and reads back as "12.5".
    return {no, naam, "J", "Botha", groep, "1 Road", "", "", "", "8300", "28", "44", "12.50", "24", "45",
            "30.25", "053", "054", club};
}

void ImportFixture::setOwnClub(const std::string& name) const
{
    store::Table fix(folder(), "FixList");
    fix.open();
    // Editing the row already there keeps FixList at one row, however often the club is set.
    if (fix.isEmpty())
        fix.append();
    else
        fix.edit();
    fix.setString("OrgName", name);
    fix.post();
}

void ImportFixture::expectRefused(const std::string& fileName, const std::string& says) const
{
    SCOPED_TRACE(fileName);
    // The library may end the name in ".dbf" where the test says ".DBF", so the path is looked up
    // without regard to case.
    const std::string path = platform::pathNoCase(other(), fileName);
    const auto entries = [this] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(other()))
            names.push_back(e.path().filename().string());
        // Folder order is not defined, so the lists are sorted before they are compared.
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto before = entries();
    const std::string bytes = testsupport::readBytes(path);
    // Without this a file that could not be read would compare as unchanged.
    ASSERT_FALSE(bytes.empty());
    const auto outcome = importFile(fileName);
    EXPECT_FALSE(outcome.imported);
    EXPECT_NE(outcome.message.find(says), std::string::npos) << outcome.message;
    EXPECT_EQ(testsupport::readBytes(path), bytes);
    EXPECT_EQ(entries(), before);
}

exchange::RegisterImportOutcome ImportFixture::importFile(const std::string& fileName) const
{
    const exchange::ImportKind kind = exchange::importKind(exchange::bareName(fileName));
    store::Table source;
    store::ForeignCopy copy;
    // An ASSERT cannot be used here, as it returns nothing and this method returns an outcome.
    EXPECT_EQ(exchange::openImportSource(source, copy, other(), fileName, kind), exchange::SourceOpening::Opened);
    // The club's name is read at this moment, so setOwnClub has to come before the import.
    const exchange::ImportPlace place{catalogue::organisationAlias, m_level,
                                      organisation::fixedOrganisationName(catalogue::organisationAlias)};
    auto outcome = exchange::importRegisterFile(kind, source, fileName, place);
    // The outcome is held in a variable so that the source can be closed first, which lets a test
    // import the same file again.
    store::closeAndUnbind(source);
    return outcome;
}

}
