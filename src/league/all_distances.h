// The All Distances table: per bird its best two performances of each category,
// at most six, where a race that lies in two categories counts in one of them only.
// Which one is settled per performance and recorded in the `Flag` of the higher
// category's row: on `RedevMiddle` "S" (counted in Short) or "M", on `RedevLong`
// "M" (counted in Middle) or "L". The two arbitrations differ on purpose: Short
// gives way to Middle when the bird has at most two middle or at most one long
// performance, Middle gives way to Long when it has at most two long ones.
#pragma once
#include "store/table.h"

#include <string>

namespace league {

class AllDistances {
public:
    // Opens its own objects on the performance and sum tables of `database`. The
    // category sums must be built and the flags cleared; `RedevAllSum` must be empty.
    explicit AllDistances(const std::string& database);

    // The Short, Middle and Long passes in this order.
    void build();

private:
    void shortPass();
    void middlePass();
    void longPass();

    store::Table m_short, m_middle, m_long;             // walked in bird order
    store::Table m_middleLookup, m_longLookup;           // bird order, for the row after a found one
    store::Table m_middleFlags, m_longFlags;             // primary order, for writing flags
    store::Table m_middleSum, m_longSum, m_allSum;       // primary order
};

}
