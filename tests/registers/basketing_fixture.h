// Basketing at the club "Kestrels": members 12 (Jan Smit) and 21 (Piet Botha),
// the race "Kimberley", and writers and readers for birds, baskets and pools.
#pragma once
#include "registers_fixture.h"

#include "registers/basket_accept.h"

#include <string>
#include <vector>

class BasketingTest : public RegistersTest {
protected:
    void SetUp() override;

    static constexpr const char* race = "Kimberley";

    // A registered bird of the member, letters "ZA", year "2026".
    void addBird(const std::string& memNo, const std::string& ringNo, const std::string& sex,
                 const std::string& colour = "BB") const;
    // Basket rows in the order given; a number ending in "*" is marked.
    void addBaskets(const std::string& table, const std::vector<std::string>& numbers) const;
    // The baskets in `BasketNo` order, a marked one with "*" after its number.
    std::vector<std::string> baskets(const std::string& table) const;

    // Accepts the member's bird for the race as the window does after a click on it.
    registers::AcceptOutcome accept(const std::string& memNo, const std::string& ringNo,
                                    const std::string& rubber = "R1") const;
    registers::BasketKey keyOf(const std::string& memNo, const std::string& ringNo) const;

    // Every field of every row of the tables basketing writes: equal lists mean nothing was written.
    std::vector<std::string> basketingTables() const;
};
