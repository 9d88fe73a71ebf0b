// `ProvinceListSwap`: ProvList holds the South African or the Canadian provinces,
// and one press switches it to the other list. The lists are the catalogue's own
// default rows, so a swapped list is what a new organisation of that country gets.
#pragma once
#include "store/table.h"

namespace app {

class ProvinceListSwap {
public:
    // `provinces`: ProvList, open, ordered by its key.
    explicit ProvinceListSwap(store::Table& provinces) : m_provinces(provinces) {}

    // Told by the first province in key order: "Eastern Cape" gives the Canadian
    // list, "Alberta" the South African one. Any other list, an empty one included,
    // is someone's own and is left as it is: false. Ends on the first row.
    bool run();

private:
    void refill(int countryIndex);

    store::Table& m_provinces;
};

}
