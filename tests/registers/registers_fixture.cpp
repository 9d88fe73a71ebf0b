/*
 * Fills an organisation's tables with small known rows and reads tables back as lists of texts
 * that a test can compare. The writers end in addRow or in the base class's addRace, and the
 * readers walk a table from its first row to its end or join columns by index. Opening and tearing
 * down both reset the process's shared values, so one test's values do not reach the next. The
 * check on killed jobs joins the two sides: it runs a job and compares tables through the same
 * texts.
 */
#include "registers_fixture.h"

#include "killed_job.h"
#include "store/engine.h"
#include "ui/shared_values.h"

#include <stdexcept>

void RegistersTest::open(race::Level level)
{
    // Reset before the base class opens the organisation; done afterwards, it would wipe anything
    // the opening had put there.
    ui::shared() = ui::SharedValues{};
    OpenOrganisation::open(level);
}

void RegistersTest::TearDown()
{
    // The engine and the shared values are not members of the fixture, so destroying it would not
    // clear them.
    store::engine().closeAll();
    ui::shared() = ui::SharedValues{};
}

void RegistersTest::addKestrelsMembers() const
{
    addRow("FixList", {{"OrgName", "Kestrels"}});
    addMember("12", "Jan", "Smit");
    addMember("21", "Piet", "Botha");
}

void RegistersTest::addMember(const std::string& memNo, const std::string& first, const std::string& last,
                              const std::string& club) const
{
    // Without a first name the full name is the last name alone, with no leading space: "Jan" and
    // "Smit" give "Jan Smit", an empty first name gives "Smit".
    addRow("MembersList1", {{"MemNo", memNo},
                            {"MemberFirstName", first},
                            {"MemberLastName", last},
                            {"MemberName", first.empty() ? last : first + " " + last},
                            {"OrgName", club}});
}

void RegistersTest::addStation(const std::string& station) const { addRow("DistPoint", {{"RaceName", station}}); }

void RegistersTest::addDistance(const std::string& memNo, const std::string& station, const std::string& name,
                                const std::string& distance) const
{
    addRow("DistanceRecord",
           {{"MemNo", memNo}, {"RaceName", station}, {"MemberName", name}, {"Distance", distance}});
}

void RegistersTest::addMemberRows(const std::string& memNo, const std::string& name, const std::string& tag) const
{
    addRow("BirdRegister", {{"MemNo", memNo}, {"RingNo", tag}, {"MemberName", name}});
    addRow("MainPointsRecord1", {{"MemNo", memNo}, {"RaceName", tag}, {"SchemeName", "Season"}, {"MemberName", name}});
    addRow("SchemeMembers", {{"SchemeName", tag}, {"MemNo", memNo}, {"MemberName", name}});
    // This row carries no MemNo field: the member is tied to it by name, and his number shows only
    // inside the ring, as in "12-A" for member 12 and tag A.
    addRow("SchemeBirds", {{"SchemeName", "Best Bird"}, {"MemberName", name}, {"RingNo", memNo + "-" + tag}});
}

void RegistersTest::addRace(const std::string& race, const std::string& flown,
                            const std::vector<std::pair<std::string, std::string>>& birds, bool withFile) const
{
    std::vector<testsupport::FieldValues> rows;
    // Rings are numbered by position, since size() is read before the row goes in: the first bird
    // gets "1", the second "2".
    for (const auto& [memNo, name] : birds)
        rows.push_back({{"MemNo", memNo}, {"RingNo", std::to_string(rows.size() + 1)}, {"MemberName", name}});
    OpenOrganisation::addRace(race, flown, rows, withFile);
}

void RegistersTest::addProgrammeRace(const std::string& race, const std::string& flown) const
{
    // Calls the base class directly with no birds and no file, as the overload here takes number
    // and name pairs.
    OpenOrganisation::addRace(race, flown, {}, false);
}

std::vector<std::string> RegistersTest::everything(const std::vector<std::string>& raceFiles) const
{
    std::vector<std::string> tables{"MembersList1", "DistanceRecord", "BirdRegister", "MainPointsRecord1",
                                    "SchemeMembers", "SchemeBirds", "MemberShortList"};
    // The race files follow the fixed tables in the order given, so two results compare only when
    // taken with the same list.
    tables.insert(tables.end(), raceFiles.begin(), raceFiles.end());
    return tableTexts(tables);
}

// A table gives its name as a heading, even when it has no rows, and then one text per row. Fields
// come in the definition's order, each closed by a bar, so values "12" and "Smit" read "12|Smit|".
// The heading keeps equal rows of two tables apart.
std::vector<std::string> RegistersTest::tableTexts(const std::vector<std::string>& tables) const
{
    std::vector<std::string> all;
    for (const auto& name : tables) {
        store::Table t(folder(), name);
        t.open();
        all.push_back(name + ":");
        for (t.first(); !t.eof(); t.next()) {
            std::string row;
            for (const auto& field : t.definition().fields)
                row += t.asString(field.name) + "|";
            all.push_back(row);
        }
    }
    return all;
}

void RegistersTest::expectWholeOrAbsent(const std::function<bool()>& job, const std::vector<std::string>& tables,
                                        const std::string& jobName, unsigned seed) const
{
    testsupport::KilledJob run;
    run.level = m_level;
    run.folder = folder();
    // This function hands back no result, so a refusal is turned into an exception; otherwise a
    // job that did nothing would look like one that had finished.
    run.job = [&] {
        if (!job())
            throw std::runtime_error("the job was refused");
    };
    // Reads the tables afresh at each call. Every text, headings included, becomes a row of a
    // single field. The lambdas capture by reference, which holds because the run is used before
    // this method returns.
    run.tables = [&] {
        testsupport::TableRows rows;
        for (auto& text : tableTexts(tables))
            rows.push_back({std::move(text)});
        return rows;
    };
    run.seed = seed;
    testsupport::expectWholeOrAbsent(run, jobName);
}

std::vector<std::string> RegistersTest::rowsOf(const std::string& table, const std::vector<std::string>& fields) const
{
    std::vector<std::string> out;
    store::Table t(folder(), table);
    t.open();
    for (t.first(); !t.eof(); t.next()) {
        std::string text;
        // The space goes in only once text has content, so it stands between fields and not in
        // front: "MemNo=12 MemberName=Jan Smit".
        for (const auto& f : fields)
            text += (text.empty() ? "" : " ") + f + "=" + t.asString(f);
        out.push_back(text);
    }
    return out;
}

std::vector<std::string> RegistersTest::members(const std::string& table) const
{
    std::vector<std::string> out;
    // Each column is read on its own and joined by index, so both reads must meet the rows in the
    // same order, with no write between them.
    const auto numbers = column(table, "MemNo");
    const auto names = column(table, "MemberName");
    for (std::size_t i = 0; i < numbers.size(); ++i)
        out.push_back(numbers[i] + " " + names[i]);
    return out;
}

std::vector<std::string> RegistersTest::distances() const
{
    std::vector<std::string> rows;
    const auto no = column("DistanceRecord", "MemNo"), station = column("DistanceRecord", "RaceName"),
               distance = column("DistanceRecord", "Distance");
    // Entry i of the three columns belongs to one row, giving a text such as "12/Wesselsbron/"
    // followed by the distance.
    for (std::size_t i = 0; i < no.size(); ++i)
        rows.push_back(no[i] + "/" + station[i] + "/" + distance[i]);
    return rows;
}

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const KilledRegisterJob& job, std::ostream* out) { *out << job.what; }

// GoogleTest takes only letters, digits and underscores in a case name, and no name twice in a
// suite, so `what` must keep to that.
std::string killedJobCase(const ::testing::TestParamInfo<KilledRegisterJob>& info) { return info.param.what; }
