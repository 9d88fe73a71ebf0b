/*
 * Numbers the birds at the head of a race result and then overlays member ranks on the printed
 * rows. buildBoard moves the race file's cursor and BoardWalk reads the row it stands on, so the
 * two share that cursor. The first numbered row sets the reference for the to-win texts, and a
 * printed bird goes both onto the board and into the caller's SortBuffer. applyMemberRanks reads
 * its ranks from that buffer, so it must run after buildBoard has filled it.
 */
#include "result_board.h"

#include "nomination_abbreviation.h"
#include "race/failed_to_ring_out.h"
#include "race/positions.h"
#include "sort_buffer.h"
#include "store/table.h"

namespace results {

namespace {

constexpr std::int64_t highestMemberRank = 32;

bool neverPrints(const store::Table& raceFile)
{
    return race::isFailedToRingOut(raceFile.asString("Letters")) || raceFile.asFloat("Velocity") == 0;
}

bool isExcluded(const store::Table& raceFile)
{
    // The null test comes first, so a row without a SpesPosition counts as not excluded.
    return !raceFile.isNull("SpesPosition") && raceFile.asInteger("SpesPosition") == race::excludedPosition;
}

class BoardWalk {
public:
    BoardWalk(store::Table& raceFile, const BoardRules& rules, SortBuffer& ranks)
        : m_raceFile(raceFile), m_rules(rules), m_ranks(ranks)
    {
    }

    // The bird at board position 1: the to-win reference and the title's release.
    void takeReference()
    {
        m_reference
            = ToWinReference{m_raceFile.asFloat("Distance"), correctedMinutes(arrival(m_raceFile), m_rules.varLimit)};
        m_board.referenceReleaseDate = m_raceFile.asDateTime("ReleaseDate");
        m_board.referenceReleaseTime = m_raceFile.asDateTime("ReleaseTime");
    }

    void print(std::int64_t position)
    {
        SheetBird bird = sheetBird(m_raceFile);
        const double minutes = correctedMinutes(arrival(m_raceFile), m_rules.varLimit);
        const std::string toWin = toWinText(toWinMinutes(m_reference, bird.distance, bird.velocity, minutes));
        store::FieldValues row
            = boardRow(bird, position, toWin, rowNominationAbbreviation(m_raceFile, m_rules.level), m_rules.level);
        // The key, the velocity and the member number must be read before the push_back below
        // moves `bird` away.
        m_ranks.add(birdKey(bird), bird.velocity);
        m_board.members.insert(bird.memNo);
        m_board.birds.push_back({std::move(bird), std::move(row)});
    }

    Board take() { return std::move(m_board); }

private:
    store::Table& m_raceFile;
    const BoardRules& m_rules;
    SortBuffer& m_ranks;
    ToWinReference m_reference;
    Board m_board;
};

}

Board buildBoard(store::Table& raceFile, const BoardRules& rules, const SchemeRowFilter& filter, SortBuffer& ranks)
{
    BoardWalk walk(raceFile, rules, ranks);
    const bool club = rules.level == race::Level::Club;
    std::int64_t counter = 1;
    // Nothing past the last place can print, so the walk ends there.
    for (raceFile.first(); !raceFile.eof() && counter <= rules.places; raceFile.next()) {
        if (!filter.includes(raceFile) || neverPrints(raceFile))
            continue;
        const bool excluded = isExcluded(raceFile);
        if (excluded && club)
            continue;
        // Taken before print, which measures against it. Above a club this row may be an excluded
        // bird; if no row is numbered, the release fields stay unset.
        if (counter == 1)
            walk.takeReference();
        if (!excluded)
            walk.print(counter);
        // With rows A, X (excluded), B, a club prints A as 1 and B as 2; above a club X uses up 2
        // and B prints as 3, or not at all if `places` is 2.
        ++counter;
    }
    return walk.take();
}

void applyMemberRanks(Board& board, SortBuffer& buffer, race::Level level)
{
    const auto ranks = buffer.memberRanks(highestMemberRank);
    for (BoardBird& b : board.birds) {
        const auto found = ranks.find(birdKey(b.bird));
        if (found == ranks.end())
            continue;
        const std::int64_t rank = found->second;
        // For one member's birds ranked 1, 2 and 3, the last two rows show 2 and 3 in place of the
        // shipped count; the first keeps its count unless the club case applies.
        const bool showsRank = rank > 1 || (level == race::Level::Club && b.bird.birdsShipped == 0);
        if (!showsRank)
            continue;
        for (auto& [field, value] : b.row)
            if (field == "BirdsShipped")
                value = rank;
    }
}

}
