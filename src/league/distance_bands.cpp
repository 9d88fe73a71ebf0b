#include "distance_bands.h"

#include <cmath>

namespace league {

namespace {

// Bounds in ten-thousandths, both open.
struct Band {
    Category category;
    double above;
    double below;
};

constexpr Band bands[] = {
    {Category::Short, 999000.0, 4000100.0},
    {Category::Middle, 2999000.0, 6000100.0},
    {Category::Long, 4999000.0, INFINITY},
};

}

std::vector<Category> categoriesOf(std::optional<double> distance)
{
    std::vector<Category> found;
    if (!distance)
        return found;
    // Whole ten-thousandths compare exactly where the binary fraction would not.
    const double fixed = std::round(*distance * 10000.0);
    for (const Band& band : bands)
        if (fixed > band.above && fixed < band.below)
            found.push_back(band.category);
    return found;
}

}
