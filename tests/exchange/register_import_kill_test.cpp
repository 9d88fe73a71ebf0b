// A register file's import killed at any moment: the register and the tables the
// import writes beside it (`Clubs` and the distance rows of a member file, the
// places of a race programme) are all as before or all as after.
#include "import_fixture.h"

#include "exchange/register_import.h"
#include "killed_job.h"

#include <stdexcept>

namespace {

using namespace exchangetest;

// Each test must set up an import that succeeds and changes the listed tables, because an import
// with nothing to write would look the same before and after and prove nothing.
class RegisterImportKillTest : public ImportFixture {
protected:
    void expectWholeOrAbsent(const std::string& file, const std::vector<std::string>& tables, unsigned seed)
    {
        // A refusal comes back as an outcome and not as an exception, so it is thrown here;
        // otherwise the job would end normally with nothing written.
        const auto import = [this, file] {
            const auto outcome = importFile(file);
            if (!outcome.imported)
                throw std::runtime_error(outcome.message);
        };
        const auto written = [this, tables] { return testsupport::rowsOfTables(folder(), tables); };
        testsupport::expectWholeOrAbsent(
            {.level = m_level, .folder = folder(), .job = import, .tables = written, .seed = seed},
            exchange::registerImportJob(file));
    }
};

TEST_F(RegisterImportKillTest, AKilledMemberImportIsWholeOrAbsent)
{
    openAt(race::Level::Division);
    for (const char* station : {"Kimberley", "Beaufort", "Upington", "De Aar"})
        addRow("DistPoint", {{"RaceName", station}});
    addRow("Clubs", {{"OrgName", "Hawks"}});
    addRow("MembersList1", {{"MemNo", "999"}, {"OrgName", "Hawks"}});   // no name: purged
    std::vector<FieldValues> members;
    // Even n already have a row, so the file overwrites 20 members and adds 20. Clubs go round by
    // n % 3: member 100 is in Hawks, which `Clubs` has, 101 in Owls and 102 in Eagles, which it
    // lacks.
    for (int n = 0; n < 40; ++n) {
        const std::string memNo = std::to_string(100 + n);
        const char* club = n % 3 == 0 ? "Hawks" : n % 3 == 1 ? "Owls" : "Eagles";
        if (n % 2 == 0)
            addRow("MembersList1", {{"MemNo", memNo}, {"MemberName", "Old " + memNo}, {"OrgName", club}});
        members.push_back({{"MemNo", memNo}, {"MemberName", "Member " + memNo}, {"OrgName", club}});
    }
    giveFile("MembersList1", members);
    expectWholeOrAbsent("MembersList1.db", {"MembersList1", "Clubs", "DistanceRecord"}, 7102);
}

TEST_F(RegisterImportKillTest, AKilledRaceProgrammeImportIsWholeOrAbsent)
{
    // A race programme is refused while there are no distance rows, and the job would then throw;
    // this one row lets the import through.
    addRow("DistanceRecord", {{"MemNo", "1"}, {"RaceName", "Kimberley"}});
    std::vector<FieldValues> races;
    for (int n = 0; n < 30; ++n)
        races.push_back({{"RaceName", "Race " + std::to_string(n)}, {"RaceType", "Normal Program Races"},
                         {"RacePoint", "Kimberley"}});
    giveFile("RaceMap1", races);
    expectWholeOrAbsent("RaceMap1.db", {"RaceMap1", "RacePlaces"}, 7103);
}

}
