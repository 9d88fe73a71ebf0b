#include "season.h"

#include <cstdio>

namespace bench {

namespace {

// A station's distance: ten short ones from 150 km, ten middle ones from 320, ten long from 520.
double stationDistance(int race)
{
    const int band = race / 10, step = race % 10;
    const double from[] = {150, 320, 520};
    const double stride[] = {26, 28, 40};
    return from[band] + stride[band] * step;
}

}

std::string raceName(int race)
{
    char name[24];
    std::snprintf(name, sizeof name, "Race %02d", race + 1);
    return name;
}

std::vector<SeasonBird> raceBirds(int race, SeasonSize size)
{
    std::vector<SeasonBird> birds;
    birds.reserve(static_cast<std::size_t>(size.birdsPerRace));
    for (int k = 0; k < size.birdsPerRace; ++k) {
        const int bird = (race * 37 + k) % size.clubBirds;
        const int member = bird / 30;
        SeasonBird b;
        b.memNo = std::to_string(member + 1);
        b.ringNo = std::to_string(100000 + bird);
        b.memberName = "Member " + b.memNo;
        // Lofts lie up to 10 km either side of the station's distance.
        b.distance = stationDistance(race) + (member * 7) % 21 - 10 + 0.125 * (bird % 8);
        // A spread of velocities unrelated to the ring order.
        b.velocity = 1000 + ((bird * 7919 + race * 104729) % 50000) / 100.0;
        birds.push_back(b);
    }
    return birds;
}

}
