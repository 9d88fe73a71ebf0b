/*
 * Builds the rows that follow the board, each section led by a heading row that fills only
 * `MemberName`. The first section looks up each member's fastest bird and sorts the finds through
 * the shared buffer; the second reads the race file in velocity order and needs no sorting. The
 * first returns its heading even when no member is listed.
 */
#include "lofts_sections.h"

#include "catalogue/race_file.h"
#include "race/failed_to_ring_out.h"
#include "race/positions.h"
#include "result_sheet.h"
#include "sheet_bird.h"
#include "sort_buffer.h"
#include "store/column_walk.h"
#include "store/table.h"

#include <map>

namespace results {

namespace {

std::int64_t integerOrZero(const store::Table& table, const char* field)
{
    return table.isNull(field) ? 0 : table.asInteger(field);
}

// Expects the table to stand on the member's fastest row. With 50 places, position 50 is not
// listed and 51 is; an empty position counts as 0 and so is not beyond the places.
bool listed(const store::Table& fastest, std::int64_t places)
{
    return integerOrZero(fastest, "Position") > places
        && integerOrZero(fastest, "SpesPosition") != race::excludedPosition
        && !race::isFailedToRingOut(fastest.asString("Letters")) && fastest.asFloat("Velocity") > 0;
}

}

std::vector<store::FieldValues> loftsNotOnBoard(const std::string& database, const std::string& raceName,
                                                race::Level level, std::int64_t places,
                                                const std::set<std::string>& onBoard, SortBuffer& buffer)
{
    // Keys left from the board would have no entry in `rows`, and the lookup at the end would
    // throw.
    buffer.clear();
    store::Table raceFile(database, raceName);
    raceFile.setIndexName(catalogue::raceIndexNames(raceName).member);
    raceFile.open();
    store::Table members(database, "MembersList1");
    members.open();

    std::map<BirdKey, store::FieldValues> rows;
    for (members.first(); !members.eof(); members.next()) {
        const std::string memNo = members.asString("MemNo");
        // The order matters: findKey moves the race file to the member's row, which the last check
        // and the code below then read.
        if (onBoard.count(memNo) || !raceFile.findKey({memNo}) || !listed(raceFile, places))
            continue;
        const SheetBird bird = sheetBird(raceFile);
        buffer.add(birdKey(bird), bird.velocity);
        rows.emplace(birdKey(bird), loftsRow(bird, integerOrZero(raceFile, "Position"), level));
    }

    std::vector<store::FieldValues> out{{{"MemberName", std::string(didNotMakeBoardHeading)}}};
    for (const BirdKey& key : buffer.fastestFirst())
        out.push_back(std::move(rows.at(key)));
    return out;
}

std::vector<store::FieldValues> loftsFailedToRingOut(const std::string& database, const std::string& raceName)
{
    // The names are positions in the column list passed to the walk, so both must keep the same
    // order.
    enum Field : std::size_t { Letters, Velocity, MemNo, MemberName };
    store::ColumnWalk walk(database, raceName, catalogue::raceIndexNames(raceName).velocity,
                           {"Letters", "Velocity", "MemNo", "MemberName"});
    std::vector<store::FieldValues> out;
    for (walk.first(); !walk.eof(); walk.next()) {
        if (!race::isFailedToRingOut(walk.asString(Letters)) || walk.asFloat(Velocity) == 0)
            continue;
        if (out.empty())
            out.push_back({{"MemberName", std::string(failedToRingOutHeading)}});
        out.push_back(failedRow(walk.asString(MemNo), walk.asString(MemberName)));
    }
    return out;
}

}
