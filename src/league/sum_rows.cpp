#include "sum_rows.h"

#include "cents.h"
#include "store/table.h"

namespace league {

namespace {

constexpr int scoreBase = 100;

bool findBird(store::Table& sums, const Ring& ring) { return sums.findKey({ring.letters, ring.year, ring.ringNo}); }

}

void appendSumRow(store::Table& sums, const SumBird& bird, const Tally& tally, std::optional<int> scoreTot)
{
    if (findBird(sums, bird.ring))
        return;
    sums.append();
    setRing(sums, bird.ring);
    sums.setString("MemberName", bird.memberName);
    sums.setString("BirdSex", bird.birdSex.substr(0, 1));
    sums.setFloat("ClubEfficient", tally.total);
    sums.setInteger("Score", tally.count);
    sums.setInteger("ScoreP", scoreBase - tally.count);
    if (scoreTot)
        sums.setInteger("ScoreTot", *scoreTot);
    sums.post();
}

void addToSumRow(store::Table& sums, const SumBird& bird, const Tally& tally)
{
    if (!findBird(sums, bird.ring)) {
        appendSumRow(sums, bird, tally);
        return;
    }
    sums.edit();
    sums.setFloat("ClubEfficient", sums.asFloat("ClubEfficient") + tally.total);
    sums.setInteger("Score", sums.asInteger("Score") + tally.count);
    sums.setInteger("ScoreP", sums.asInteger("ScoreP") - tally.count);
    sums.post();
}

int performancesOf(store::Table& sums, const Ring& ring)
{
    return findBird(sums, ring) ? static_cast<int>(sums.asInteger("ScoreTot")) : 0;
}

void roundSums(store::Table& sums)
{
    int pos = 0;
    // Neither field is in the key, so the walk goes on undisturbed.
    for (sums.first(); !sums.eof(); sums.next()) {
        sums.edit();
        sums.setFloat("ClubEfficient", roundToCents(sums.asFloat("ClubEfficient")));
        sums.setInteger("Pos", ++pos);
        sums.post();
    }
}

}
