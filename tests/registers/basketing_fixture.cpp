/*
 * Fills the registers through the helpers of RegistersTest and runs the program's own basketing
 * calls on them. The accept helper links the two: it looks the bird up in BirdRegister and hands
 * what it found, or nothing, to acceptBird. Letters and year must agree between addBird and keyOf,
 * or a basketed bird would not be found by its key.
 */
#include "basketing_fixture.h"

#include "store/table.h"

void BasketingTest::SetUp()
{
    RegistersTest::SetUp();
    addKestrelsMembers();
    addProgrammeRace(race);
}

void BasketingTest::addBird(const std::string& memNo, const std::string& ringNo, const std::string& sex,
                            const std::string& colour) const
{
    // Any number but 12 is named Piet Botha, so a further member needs a name here.
    const std::string name = memNo == "12" ? "Jan Smit" : "Piet Botha";
    addRow("BirdRegister", {{"MemNo", memNo}, {"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", ringNo},
                            {"Sex", sex}, {"Colour", colour}, {"MemberName", name}});
}

void BasketingTest::addBaskets(const std::string& table, const std::vector<std::string>& numbers) const
{
    for (const std::string& n : numbers) {
        // "3*" is stored as BasketNo 3 with Vlag "Y", and baskets turns it back into "3*".
        const bool marked = !n.empty() && n.back() == '*';
        addRow(table, {{"BasketNo", marked ? n.substr(0, n.size() - 1) : n}, {"Vlag", marked ? "Y" : ""}});
    }
}

std::vector<std::string> BasketingTest::baskets(const std::string& table) const
{
    std::vector<std::string> out;
    store::Table t(folder(), table);
    t.open();
    for (t.first(); !t.eof(); t.next())
        out.push_back(t.asString("BasketNo") + (t.asString("Vlag") == "Y" ? "*" : ""));
    return out;
}

registers::AcceptOutcome BasketingTest::accept(const std::string& memNo, const std::string& ringNo,
                                               const std::string& rubber) const
{
    store::Table birds(folder(), "BirdRegister");
    birds.open();
    std::optional<registers::BasketBird> bird;
    std::string name;
    if (birds.findKey({memNo, ringNo})) {
        bird = registers::BasketBird{birds.asString("RingNo"), birds.asString("Letters"), birds.asString("Year"),
                                     birds.asString("Sex"), birds.asString("Colour")};
        name = birds.asString("MemberName");
    }
    // An unknown ring goes on with no bird and an empty name, so that the refusal comes from
    // acceptBird itself.
    return registers::acceptBird(folder(), {race, {memNo, name}, ringNo, rubber, bird});
}

registers::BasketKey BasketingTest::keyOf(const std::string& memNo, const std::string& ringNo) const
{
    return {race, memNo, ringNo, "ZA", "2026"};
}

std::vector<std::string> BasketingTest::basketingTables() const
{
    return tableTexts({"BirdBasket", "HenBasketNumber", "CockBasketNumber", "Nominations", "ClubNormalPools1",
                       "ClubProgPools1", "BasketTemp"});
}
