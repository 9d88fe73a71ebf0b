/*
 * Writes the race, its programme row and the member limit into the organisation's tables, then
 * asks for the race result as a window would. A test puts its rows in with `race`, may set a limit
 * and queue answers, and calls `build` last, since the report reads what those steps stored. The
 * request points at the fixture's own questions and print sections, so what a test changes there
 * takes effect at the next `build`.
 */
#include "race_report_fixture.h"

#include "catalogue/race_file.h"
#include "race/positions.h"
#include "store/table.h"

testsupport::FieldValues RaceReportTest::bird(const std::string& memNo, const std::string& ring, double velocity,
                                              const testsupport::FieldValues& extra)
{
    testsupport::FieldValues row{
        {"MemNo", memNo},         {"MemberName", "Member " + memNo},
        {"Letters", "ZA"},        {"Year", "26"},
        {"RingNo", ring},         {"Velocity", velocity},
        {"Distance", 100.0},      {"BirdColour", " Mealy C"},
        {"BirdSex", "C"},         {"BirdsShipped", 5},
        {"ClockVar", 0},          {"ReleaseDate", "06/01/2026"},
        {"ReleaseTime", "07:00:00"}, {"ReleaseDateTime", "06/01/2026 07:00:00"},
        {"BirdClockDate", "06/01/2026"}, {"BirdClockTime", "09:00:00"},
        {"NightTimeN", "00:00:00"}, {"OrgName", "Kestrels"},
        {"FedName", "Highveld Federation"},
    };
    // A field already in the row has its value replaced in place, so no name occurs twice. One the
    // defaults lack, such as "ClubNom", is added at the end.
    for (const auto& [field, value] : extra) {
        bool replaced = false;
        for (auto& [name, v] : row)
            if (name == field) {
                v = value;
                replaced = true;
            }
        if (!replaced)
            row.emplace_back(field, value);
    }
    return row;
}

// The velocity of 1000000 is far above that of any clocked bird here, so these rows lead the
// velocity order.
testsupport::FieldValues RaceReportTest::failed(const std::string& memNo)
{
    return {{"MemNo", memNo},   {"MemberName", "Member " + memNo}, {"Letters", "NoRing"},
            {"Year", "No"},     {"RingNo", "NoRing"},              {"Velocity", 1000000.0}};
}

void RaceReportTest::race(const std::vector<testsupport::FieldValues>& rows)
{
    store::Table programme(folder(), "RaceMap1");
    programme.open();
    // A test may build the race again in the same organisation. The programme row is then kept and
    // only the race file is made anew, where `addRace` would enter the race a second time.
    if (programme.findKey({std::string("Race")})) {
        store::Table(folder(), "Race").createTable(catalogue::raceFileDef("Race", m_level));
        for (const auto& row : rows)
            addRow("Race", row);
    } else {
        addRace("Race", "Y", rows);
    }
    // Numbered once the last row is in, as a row added later would have no place in the order.
    race::renumberPositions(folder(), "Race", race::Numbering::Position);
}

void RaceReportTest::memberLimit(std::int64_t day, std::int64_t night)
{
    store::Table schemes(folder(), "SchemeRegister");
    schemes.open();
    // An existing row is changed and not joined by a second one, so a test can set the limit
    // again.
    if (schemes.findKey({std::string("MemberLimit")}))
        schemes.edit();
    else
        schemes.append();
    schemes.setString("SchemeName", "MemberLimit");
    schemes.setInteger("MemberLimit", day);
    schemes.setInteger("NightLimit", night);
    schemes.post();
}

results::ReportOutcome RaceReportTest::build(std::int64_t places, std::string placesText)
{
    results::ReportRequest request;
    request.database = folder();
    request.raceName = "Race";
    request.level = m_level;
    // A given text wins over the number, which lets a test send places that are no number, such as
    // "1x".
    request.placesText = placesText.empty() ? std::to_string(places) : placesText;
    request.printSchemeName = m_scheme;
    request.normalPools = race::PrintMode::By;
    request.nominations = race::PrintMode::By;
    request.thisYear = 2026;
    request.questions = &m_questions;
    request.bySections = &m_by;
    return results::buildRaceResult(request);
}
