/*
 * Builds the rows of the result sheet and writes them as one unit. The row functions turn a
 * SheetBird into field and value pairs without touching the table; boardRow and loftsRow start
 * from the shared birdFields, while firstBirdRow lays out its own set. ResultSheet then opens the
 * table, empties it and appends such rows inside a single transaction. Nothing of a report lasts
 * unless commit is called before the writer is destroyed.
 */
#include "result_sheet.h"

#include "result_text.h"
#include "store/text_format.h"

#include <QString>

namespace results {

namespace {


// The fields common to board and lofts rows. The caller passes the colour ready made, since the
// two rows cut it differently.
store::FieldValues birdFields(const SheetBird& bird, std::int64_t position, const std::string& colour,
                              race::Level level)
{
    store::FieldValues row{
        {"MemNo", bird.memNo},
        {"MemberName", bird.memberName},
        {"Group", bird.group},
        {"Letters", bird.letters},
        {"Year", bird.year},
        {"RingNo", bird.ringNo},
        {"Distance", distanceText(bird.distance)},
        {"Position", position},
        {"BirdColour", colour},
        {"BirdSex", bird.sex},
        {"BirdsShipped", bird.birdsShipped},
        {"ClockVar", clockVarText(bird.clockVar)},
        {"BirdClockTime", bird.birdClockTime},
        {"ReleaseDateTime", bird.releaseDateTime},
        {"Velocity", velocityText(bird.velocity)},
    };
    // OrgName is added here only above a club; loftsRow adds its own wider one at a club, so a row
    // never gets two.
    if (level != race::Level::Club) {
        row.emplace_back("OrgName", firstCharacters(bird.club, 10));
        row.emplace_back("FedName", firstCharacters(bird.federation, 10));
    }
    return row;
}

// Overwrites the first field of that name, or appends one if the row has none.
void setField(store::FieldValues& row, const std::string& field, store::Value value)
{
    for (auto& [name, v] : row)
        if (name == field) {
            v = std::move(value);
            return;
        }
    row.emplace_back(field, std::move(value));
}

}

std::string normalPoolHeading(const std::string& poolName) { return "NORMAL POOLS " + poolName; }

std::string nominationHeading(const std::string& nominationName) { return "NOMINATION RESULT: " + nominationName; }

store::FieldValues boardRow(const SheetBird& bird, std::int64_t position, const std::string& toWin,
                            const std::string& nomination, race::Level level)
{
    store::FieldValues row = birdFields(bird, position, boardColour(bird.colour), level);
    // birdFields has already stored "0.000" for a distance of 0, so the value is replaced and not
    // appended a second time.
    if (bird.distance == 0)
        setField(row, "Distance", std::string("0"));
    row.emplace_back("NightTimeN", toWin);
    row.emplace_back("StateNom", nomination);
    return row;
}

store::FieldValues loftsRow(const SheetBird& bird, std::int64_t racePosition, race::Level level)
{
    const std::string colour = QString::fromStdString(bird.colour).trimmed().toStdString();
    store::FieldValues row = birdFields(bird, racePosition, colour, level);
    if (level == race::Level::Club)
        row.emplace_back("OrgName", firstCharacters(bird.club, 12));
    return row;
}

// The clock variation has no leading blank here: 5 is written "5", where birdFields writes " 5".
// Club and federation names are not cut.
store::FieldValues firstBirdRow(const SheetBird& bird, std::int64_t position)
{
    return {
        {"Position", position},
        {"MemNo", bird.memNo},
        {"MemberName", bird.memberName},
        {"Letters", bird.letters},
        {"Year", bird.year},
        {"RingNo", bird.ringNo},
        {"ClubName", bird.clubName},
        {"BirdColour", bird.colour},
        {"BirdSex", bird.sex},
        {"DivName", bird.division},
        {"FedName", bird.federation},
        {"CombName", bird.combine},
        {"BirdsShipped", bird.birdsShipped},
        {"BirdClockTime", bird.birdClockTime},
        {"ReleaseDateTime", bird.releaseDateTime},
        {"Group", bird.group},
        {"OrgName", bird.club},
        {"Velocity", bird.velocity == 0 ? std::string("0") : velocityText(bird.velocity)},
        {"Distance", store::formatFloat(bird.distance)},
        {"ClockVar", std::to_string(bird.clockVar)},
    };
}

// Must not be given a heading row, whose text also sits in MemberName: "LOFTS THAT DID NOT MAKE
// THE BOARD" would end after "NOT ". Values that are not strings are passed over.
void shortenNames(store::FieldValues& row)
{
    for (auto& [field, value] : row) {
        const auto* text = std::get_if<std::string>(&value);
        if (!text)
            continue;
        if (field == "MemberName")
            value = firstCharacters(*text, 19);
        else if (field == "Letters")
            value = firstCharacters(*text, 8);
    }
}

store::FieldValues failedRow(const std::string& memNo, const std::string& memberName)
{
    return {{"MemNo", memNo}, {"MemberName", memberName}};
}

// Appends without looking for an existing field, so it suits rows that lack these. A row from
// birdFields already has ReleaseDateTime and would hold it twice.
void addReleaseAndClubs(store::FieldValues& row, const SheetBird& bird, bool releaseDateTime, int orgChars,
                        int fedChars)
{
    if (releaseDateTime)
        row.emplace_back("ReleaseDateTime", bird.releaseDateTime);
    // The sign must be tested here, because firstCharacters treats a negative count like 0 and
    // would return the whole name.
    if (orgChars >= 0)
        row.emplace_back("OrgName", firstCharacters(bird.club, orgChars));
    if (fedChars >= 0)
        row.emplace_back("FedName", firstCharacters(bird.federation, fedChars));
}

ResultSheet::ResultSheet(const std::string& database) : m_sheet(database, resultSheetTable)
{
    m_sheet.open();
    // The transaction starts before the table is emptied, so a rollback brings the previous report
    // back as well.
    m_unit = std::make_unique<store::Transaction>(m_sheet);
    m_sheet.emptyTable();
}

// Members go in reverse order of declaration: the transaction ends first, while the table it was
// started on still exists.
ResultSheet::~ResultSheet() = default;

void ResultSheet::append(const store::FieldValues& row) { store::appendRows(m_sheet, {row}); }

void ResultSheet::heading(const std::string& text) { append({{"MemberName", text}}); }

void ResultSheet::commit() { m_unit->commit(); }

}
