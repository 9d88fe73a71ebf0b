/*
 * Builds the organisation, the foreign race files and the import calls that the race merge tests
 * share. openWithRace has to run first, because it opens the folder and creates the programme row
 * and the race table that later calls rely on. A test then writes files from bird rows and passes
 * their names to merge or mergeEarlier. Both hand the fixture's own checks, answers and questions
 * to the import, so an answer remembered or a check switched off in one merge still counts in the
 * next.
 */
#include "race_merge_fixture.h"

#include "catalogue/organisation_alias.h"
#include "catalogue/race_file.h"
#include "exchange/earlier_race_merge.h"
#include "exchange/import_source.h"
#include "platform/paths.h"
#include "store/bound_table.h"
#include "store/foreign_table.h"
#include "store/table.h"

namespace exchangetest {

std::vector<ImportFixture::DbfField> earlierRaceFields()
{
    std::vector<ImportFixture::DbfField> fields;
    for (const auto& name : exchange::earlierRaceFields()) {
        char type = 'C';
        if (name == "DSpoed" || name == "Afstand" || name == "Koden")
            type = 'N';
        else if (name == "Datum")
            type = 'D';
        else if (name == "KPosisie" || name == "KLede" || name == "KDuiwe" || name == "KlokKode" || name == "Wed4"
                 || name == "Enddag" || name == "Klokdag" || name == "Kuur" || name == "KMin" || name == "KSek")
            type = 'I';
        fields.push_back({nullptr, type, type == 'N' ? 12 : type == 'D' ? 8 : 10, type == 'N' ? 4 : 0});
    }
    // The names are filled in by index in a second pass and point to text held elsewhere, so this
    // list must keep the order and length of the exchange list.
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i].name = exchange::earlierRaceFields()[i].c_str();
    return fields;
}

// Values are matched to fields by position alone. Of the 31, the first twenty are filled here and
// the last eleven, which a clock row uses, stay empty.
std::vector<std::string> birdRow(const std::string& lidNo, const std::string& ring, const std::string& speed,
                                 const std::string& klokKode, const std::string& datum, const std::string& werkVar)
{
    return {lidNo, "ZA",  "2025", ring,     speed, "Hawks", "Flyer " + lidNo, "301.5", werkVar, "7", "5",
            "20",  "1.5", "A",    "B",      klokKode, datum, "12", "5",       "9",     "",      "",  "",
            "",    "",    "",     "",       "",   "",    "",    ""};
}

// The counterpart of birdRow: twenty empty values, then the eleven of the clock, so both kinds of
// row fit the same field list.
std::vector<std::string> clockRow(const std::string& wed4, const std::string& enddag, const std::string& klokdag,
                                  const std::string& beguur)
{
    return {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
            wed4, enddag, beguur, "30", "20", "00", klokdag, "7", "00", "1", "30"};
}

void RaceMerge::SetUp()
{
    ImportFixture::SetUp();
}

void RaceMerge::openWithRace(race::Level level, const std::vector<std::string>& clubs)
{
    openAt(level);
    setOwnClub("Kestrels");
    setFix({{"Measure", "Km"}});
    addRow("RaceMap1", {{"RaceName", race}, {"RaceType", "Normal Program Races"}, {"Flown", "N"},
                        {"RacePoint", station}});
    store::Table(folder(), race).createTable(catalogue::raceFileDef(race, level));
    for (const auto& club : clubs)
        addRow("Clubs", {{"OrgName", club}});
}

void RaceMerge::setFix(const FieldValues& values) const
{
    store::Table fix(folder(), "FixList");
    fix.open();
    fix.first();
    // Editing the first row in place means fields not named keep their values: a test that later
    // sets VarLimit still has the Measure written by openWithRace.
    fix.edit();
    for (const auto& [field, value] : values)
        fix.setValue(field, value);
    fix.post();
}

FieldValues RaceMerge::bird(const std::string& memNo, const std::string& ring, const std::string& velocity,
                            const std::string& club, const FieldValues& extra)
{
    FieldValues row{{"MemNo", memNo},
                    {"MemberName", "Member " + memNo},
                    {"Letters", "ZA"},
                    {"Year", "2025"},
                    {"RingNo", ring},
                    {"Velocity", velocity},
                    {"ClubName", club},
                    {"OrgName", club},
                    {"Distance", "300"},
                    {"ClubMembers", "5"},
                    {"ClubPigeons", "20"},
                    {"ReleaseDate", "05/02/2026"},
                    {"ReleaseTime", "07:00:00"}};
    // An extra value replaces a default of the same name or is appended, so no default field
    // appears twice: Letters "NoRing" overwrites "ZA", while DivNom is added at the end.
    for (const auto& [field, value] : extra) {
        bool replaced = false;
        for (auto& [f, v] : row)
            if (f == field) {
                v = value;
                replaced = true;
            }
        if (!replaced)
            row.push_back({field, value});
    }
    return row;
}

void RaceMerge::giveRaceFile(const std::string& file, const std::vector<FieldValues>& rows) const
{
    giveFile(race, rows, file);
}

exchange::RaceImportOutcome RaceMerge::merge(const std::string& file)
{
    store::Table source;
    store::ForeignCopy copy;
    // A failed opening is recorded without stopping here, since the ASSERT macros of GoogleTest
    // need a function that returns void.
    EXPECT_EQ(exchange::openImportSource(source, copy, other(), file, exchange::ImportKind::RaceFile),
              exchange::SourceOpening::Opened);
    const exchange::RaceImportPlace place{catalogue::organisationAlias, m_level, race, station};
    auto outcome = exchange::mergeRaceFile(source, file, place, checks, answers, questions);
    copy.close();
    store::closeAndUnbind(source);
    return outcome;
}

exchange::RaceImportOutcome RaceMerge::mergeEarlier(const std::string& file, const std::vector<std::string>& boxes)
{
    store::Table source;
    store::ForeignCopy copy;
    EXPECT_EQ(exchange::openImportSource(source, copy, other(), file, exchange::ImportKind::EarlierRaceFile),
              exchange::SourceOpening::Opened);
    const exchange::RaceImportPlace place{catalogue::organisationAlias, m_level, race, station};
    auto outcome = exchange::mergeEarlierRaceFile(source, file, place, boxes, checks, answers, questions);
    store::closeAndUnbind(source);
    return outcome;
}

std::vector<std::vector<store::Value>> RaceMerge::everything() const
{
    // The result compares element by element, so a changed value, an extra row or a different row
    // order all count as a difference.
    return testsupport::rowsOfTables(folder(), {race, "RaceMap1", "Nominations", "MembersList1", "DistanceRecord",
                                                "BirdRegister", "Clubs"});
}

}
