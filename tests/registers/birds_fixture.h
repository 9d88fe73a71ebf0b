// The bird register of the club "Kestrels": members 12 (Jan Smit) and 21 (Piet
// Botha), and writers for birds, race rows and the derived tables a bird change
// reaches (RegistersTest::rowsOf reads a bird's rows in them).
#pragma once
#include "registers_fixture.h"

#include "registers/bird_register.h"

#include <memory>
#include <string>
#include <vector>

class BirdsTest : public RegistersTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A `BirdRegister` row under the member's name as the register holds it.
    void addBird(const std::string& memNo, const std::string& letters, const std::string& year,
                 const std::string& ringNo, const std::string& sex = "", const std::string& colour = "") const;
    // A `RaceMap1` row and, unless `withFile` is false, its race file with a row per bird.
    void addRaceOf(const std::string& race, const std::string& flown, const std::vector<registers::BirdDetail>& birds,
                   bool withFile = true) const;

    // The window's two tables, open in primary order, and the register over them.
    registers::BirdRegister& book();
    // The register standing on the bird, taken as the selected bird.
    registers::SelectedBird select(const registers::BirdDetail& bird);

    store::Table m_birds, m_members;
    std::unique_ptr<registers::BirdRegister> m_book;
};

registers::BirdDetail bird(const std::string& memNo, const std::string& letters, const std::string& year,
                           const std::string& ringNo, const std::string& sex = "", const std::string& colour = "");
