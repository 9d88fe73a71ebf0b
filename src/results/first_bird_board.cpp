/*
 * Walks the race file in member order, keeps one row per member and lets the sort buffer put those
 * rows in velocity order. The buffer holds only keys and velocities; the birds wait in a map under
 * the same keys. It must arrive empty, because a key left from an earlier use has no bird in the
 * map and `at` would throw.
 */
#include "first_bird_board.h"

#include "catalogue/race_file.h"
#include "race/failed_to_ring_out.h"
#include "result_sheet.h"
#include "sheet_bird.h"
#include "sort_buffer.h"
#include "store/table.h"

#include <map>

namespace results {

std::vector<store::FieldValues> firstBirdBoard(const std::string& database, const std::string& raceName,
                                               const SchemeChoice& choice, SortBuffer& buffer)
{
    const bool selected = choice.member == "SelectS";
    const std::set<std::string> members = selected ? schemeMemberNumbers(database, choice.schemeName)
                                                   : std::set<std::string>{};
    store::Table raceFile(database, raceName);
    raceFile.setIndexName(catalogue::raceIndexNames(raceName).member);
    raceFile.open();

    std::map<BirdKey, SheetBird> fastest;
    std::string member;
    bool first = true;
    for (raceFile.first(); !raceFile.eof(); raceFile.next()) {
        const std::string memNo = raceFile.asString("MemNo");
        // Only the first row of each member's run, his fastest bird, counts.
        if (!first && memNo == member)
            continue;
        // The member is noted before the checks below, so when his fastest row is refused his
        // slower birds are passed over too.
        first = false;
        member = memNo;
        if ((selected && !members.count(memNo)) || race::isFailedToRingOut(raceFile.asString("Letters")))
            continue;
        SheetBird bird = sheetBird(raceFile);
        buffer.add(birdKey(bird), bird.velocity);
        fastest.emplace(birdKey(bird), std::move(bird));
    }

    std::vector<store::FieldValues> rows;
    std::int64_t position = 0;
    for (const BirdKey& key : buffer.fastestFirst())
        rows.push_back(firstBirdRow(fastest.at(key), ++position));
    return rows;
}

}
