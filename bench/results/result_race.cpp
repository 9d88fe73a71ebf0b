/*
 * Generates the birds and members of a benchmark race by arithmetic alone, so that callers with
 * the same shape get the same race. Both functions build the member numbers alike, which is what
 * ties a bird to its registered member.
 */
#include "result_race.h"

#include "race/failed_to_ring_out.h"

namespace bench {

std::vector<ResultBird> resultBirds(const ResultShape& shape)
{
    std::vector<ResultBird> birds;
    const int members = shape.birds / kBirdsPerMember;
    for (int b = 0; b < shape.birds; ++b) {
        const int member = b % members;
        ResultBird bird;
        bird.memNo = std::to_string(10000 + member);
        bird.memberName = "Member " + bird.memNo;
        bird.orgName = "Club " + std::to_string(member % 40);
        bird.fedName = "Federation " + std::to_string(member % 7);
        // Members 5, 102, 199 and so on get one ringless row in the first round; the check below
        // drops their other 19 birds, so the club race has 4,943 rows, not 5,000.
        if (member % 97 == 5 && b < members) {
            bird.letters = race::kNoRing;
            bird.year = race::kNoRingYear;
            bird.ringNo = race::kNoRing;
            bird.velocity = race::kFailedToRingOutVelocity;
            birds.push_back(bird);
            continue;
        }
        if (member % 97 == 5)
            continue;
        bird.letters = "ZA";
        bird.year = "26";
        bird.ringNo = std::to_string(100000 + b);
        // Distinct velocities, a member's birds spread over the whole race.
        bird.velocity = b % 50 == 49 ? 0 : 1600.0 - (b * 7919 % shape.birds) * 0.05;
        bird.distance = 300 + member % 30;
        bird.clockVar = b % 5 - 2;
        bird.clockTime = 0.4 + (b % 600) / 86400.0;
        // Birds with velocity 0 are under 700 too, but are kept out and get no night time.
        bird.nightTime = bird.velocity < 700 && bird.velocity > 0 ? "08:30:00" : "00:00:00";
        bird.divNom = b % 3 == 0 ? "NPA#1Sprint#2" : "";
        birds.push_back(bird);
    }
    return birds;
}

std::vector<ResultMember> resultMembers(const ResultShape& shape)
{
    std::vector<ResultMember> out;
    const int members = shape.birds / kBirdsPerMember;
    for (int m = 0; m < members; ++m)
        out.push_back({std::to_string(10000 + m), m % 2 ? "Registered Club " + std::to_string(m % 40)
                                                         : "Club " + std::to_string(m % 40)});
    return out;
}

}
