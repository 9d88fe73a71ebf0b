/*
 * Reads a whole race file into memory in member order and then cuts the rows into one span per
 * member. The order of the file's member index is what makes the spans right, so the rows must not
 * be re-sorted between the two calls. Rows are not filtered on reading; valid() is there for the
 * caller to apply.
 */
#include "award_race_rows.h"

#include "catalogue/race_file.h"
#include "race/failed_to_ring_out.h"
#include "store/table.h"

namespace schemes {

namespace {

// A column the file lacks and a null both read as 0, which the top-fifth rule takes as no place or
// no birds.
std::int64_t wholeOrZero(const store::Table& t, const std::string& field)
{
    return t.hasField(field) && !t.isNull(field) ? t.asInteger(field) : 0;
}

}

bool AwardRaceRow::valid() const { return !race::isFailedToRingOut(letters) && velocity != 0; }

std::vector<AwardRaceRow> readAwardRaceRows(const std::string& database, const std::string& raceName,
                                            race::Level level)
{
    store::Table raceFile(database, raceName);
    raceFile.open();
    raceFile.setIndexName(catalogue::raceIndexNames(raceName).member);
    // The level's number serves as an array index with the club at 0, so a level numbered 2 reads
    // three sets of fields and leaves the fourth at 0.
    const int levels = static_cast<int>(level) + 1;
    std::vector<AwardRaceRow> rows;
    for (raceFile.first(); !raceFile.eof(); raceFile.next()) {
        AwardRaceRow r;
        r.memNo = raceFile.asString("MemNo");
        r.memberName = raceFile.asString("MemberName");
        r.clubName = raceFile.asString("ClubName");
        r.letters = raceFile.asString("Letters");
        r.year = raceFile.asString("Year");
        r.ringNo = raceFile.asString("RingNo");
        r.velocity = raceFile.asFloat("Velocity");
        r.distance = raceFile.asFloat("Distance");
        r.releaseDate = raceFile.asDateTime("ReleaseDate");
        r.clubMembers = wholeOrZero(raceFile, "ClubMembers");
        r.clubPigeons = wholeOrZero(raceFile, "ClubPigeons");
        r.clubPosition = wholeOrZero(raceFile, "ClubPosition");
        r.birdsShipped = wholeOrZero(raceFile, "BirdsShipped");
        for (int i = 0; i < levels; ++i) {
            const auto at = static_cast<race::Level>(i);
            r.positions[i] = wholeOrZero(raceFile, race::levelField(at, "Position"));
            r.pigeons[i] = wholeOrZero(raceFile, race::levelField(at, "Pigeons"));
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

// Only neighbouring rows are joined: members A, A, B give [0, 2) and [2, 3), while A, B, A would
// give three spans.
std::vector<MemberSpan> memberSpans(const std::vector<AwardRaceRow>& rows)
{
    std::vector<MemberSpan> spans;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (spans.empty() || rows[spans.back().begin].memNo != rows[i].memNo)
            spans.push_back({i, i});
        spans.back().end = i + 1;
    }
    return spans;
}

}
