/*
 * Seeds nominations and pool templates and reads the race, register and programme tables back as
 * text, so that a test can compare whole rows at once. The rows go straight into the tables, so a
 * test can store more nominations than the capture's own length check would accept.
 */
#include "pre_race_fixture.h"

#include "store/table.h"

void PreRaceTest::addNomination(const std::string& race, const std::string& name, const std::string& level,
                                const std::string& type) const
{
    addRow("Nominations", {{"RaceName", race}, {"NomName", name}, {"NomsType", type}, {"NomsLevel", level}});
}

void PreRaceTest::addProgressivePool(const std::string& level, double amount) const
{
    // The payout follows from the ratio of 1 to 2: an amount of 10 pays 20.
    addRow(level + "ProgSet", {{"PoolAmount", amount}, {"BRatio", std::int64_t{1}}, {"ERatio", std::int64_t{2}},
                               {"Cost", 1.0}, {"Payout", amount * 2}});
}

void PreRaceTest::addNormalPool(const std::string& level, const std::string& name, double value) const
{
    addRow(level + "NormalSet", {{"Name", name}, {"Value", value}, {"P1st", std::int64_t{60}}});
}

std::vector<std::string> PreRaceTest::raceRows(const std::string& race) const
{
    store::Table t(folder(), race);
    t.open();
    std::vector<std::string> out;
    for (t.first(); !t.eof(); t.next()) {
        std::string row;
        // Only the fields that hold something, to keep the expectations short.
        for (const auto& field : t.definition().fields)
            if (!t.asString(field.name).empty())
                row += (row.empty() ? "" : " ") + field.name + "=" + t.asString(field.name);
        out.push_back(row);
    }
    return out;
}

std::vector<std::string> PreRaceTest::registerRows() const
{
    return rowsOf("BirdRegister", {"MemNo", "RingNo", "Letters", "Year", "MemberName"});
}

std::string PreRaceTest::flown(const std::string& race) const
{
    store::Table races(folder(), "RaceMap1");
    races.open();
    // "(none)" sets a race that is not in the programme apart from one whose Flown is empty.
    return races.findKey({race}) ? races.asString("Flown") : "(none)";
}
