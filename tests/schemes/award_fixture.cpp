/*
 * Writes the race and award rows the award tests start from and reads result tables back as text.
 * Rows are built as field lists with fixed defaults, the caller's extra fields are put after them,
 * and the inherited helpers store them. Reading goes the other way: whole columns are fetched and
 * joined row by row into lines a test can compare.
 */
#include "award_fixture.h"

void AwardTest::addAwardRace(const std::string& race, const std::vector<Entry>& entries) const
{
    std::vector<testsupport::FieldValues> rows;
    for (const Entry& e : entries) {
        // An entry without a velocity gets one from its club place: place 3 flies 1997, behind
        // place 1 with 1999.
        testsupport::FieldValues row = {
            {"MemNo", e.memNo},
            {"MemberName", "M " + e.memNo},
            {"ClubName", e.club},
            {"Letters", e.letters},
            {"Year", e.year},
            {"RingNo", e.ringNo},
            {"Velocity", e.velocity != 0 ? e.velocity : 2000.0 - static_cast<double>(e.clubPosition)},
            {"Distance", e.distance},
            {"ReleaseDate", "06/13/2026"},
            {"ClubMembers", e.clubMembers},
            {"ClubPigeons", e.clubPigeons},
            {"ClubPosition", e.clubPosition},
            {"BirdsShipped", e.shipped},
        };
        // Appended, not merged: a field named again here stands in the row twice, the caller's
        // value last.
        row.insert(row.end(), e.more.begin(), e.more.end());
        rows.push_back(std::move(row));
    }
    OpenOrganisation::addRace(race, "N", rows);
}

std::vector<std::string> AwardTest::fieldsOf(const std::string& table, const std::vector<std::string>& fields) const
{
    // Each field is fetched as a column of its own, so the lines are right only because the
    // columns list the rows in the same order.
    std::vector<std::vector<std::string>> columns;
    for (const auto& f : fields)
        columns.push_back(column(table, f));
    std::vector<std::string> out;
    // With no fields asked for there is no first column to measure, and the result is empty.
    for (std::size_t r = 0; r < (columns.empty() ? 0 : columns[0].size()); ++r) {
        std::string line;
        for (std::size_t c = 0; c < fields.size(); ++c)
            line += (c ? " " : "") + fields[c] + "=" + columns[c][r];
        out.push_back(line);
    }
    return out;
}

void AwardTest::addAward(const std::string& table, const std::string& race, double distance, double points,
                         long long flyers, const testsupport::FieldValues& more) const
{
    testsupport::FieldValues row = {{"Clubname", "Kestrels"}, {"RaceName", race},     {"BandNo", "100"},
                                    {"Letters", "ZA"},        {"Year", "2020"},       {"Distance", distance},
                                    {"Flyers", flyers},       {"Birds", 60},          {"Position", 1},
                                    {"Flyer", "M 1"},         {"Points", points},     {"RaceDate", "06/13/2026"}};
    row.insert(row.end(), more.begin(), more.end());
    addRow(table, row);
}

std::string AwardTest::catalogueName(const std::string& table) const
{
    // The name is taken from the opened table's definition and not from the text passed in.
    store::Table t(folder(), table);
    t.open();
    return t.definition().name;
}
