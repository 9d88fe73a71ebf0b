/*
 * Fills the test folder with two members and their birds and races, and opens the register on
 * first use. The row writers go straight to the tables, past the register's own checks, while
 * `book()` builds one register per test and `select()` moves its cursor.
 */
#include "birds_fixture.h"

registers::BirdDetail bird(const std::string& memNo, const std::string& letters, const std::string& year,
                           const std::string& ringNo, const std::string& sex, const std::string& colour)
{
    return {memNo, letters, year, ringNo, sex, colour};
}

void BirdsTest::SetUp()
{
    RegistersTest::SetUp();
    addKestrelsMembers();
}

void BirdsTest::TearDown()
{
    // The register was built over both tables, so it goes before they are closed.
    m_book.reset();
    m_birds.close();
    m_members.close();
    RegistersTest::TearDown();
}

void BirdsTest::addBird(const std::string& memNo, const std::string& letters, const std::string& year,
                        const std::string& ringNo, const std::string& sex, const std::string& colour) const
{
    const std::string name = memNo == "12" ? "Jan Smit" : memNo == "21" ? "Piet Botha" : "";
    addRow("BirdRegister", {{"MemNo", memNo}, {"Letters", letters}, {"Year", year}, {"RingNo", ringNo},
                            {"Sex", sex}, {"Colour", colour}, {"MemberName", name}});
}

void BirdsTest::addRaceOf(const std::string& race, const std::string& flown,
                          const std::vector<registers::BirdDetail>& birds, bool withFile) const
{
    std::vector<testsupport::FieldValues> rows;
    // `as raced` is neither member's name, so a rewritten race row can be told from an untouched
    // one.
    for (const auto& b : birds)
        rows.push_back({{"MemNo", b.memNo}, {"Letters", b.letters}, {"Year", b.year}, {"RingNo", b.ringNo},
                        {"BirdSex", b.sex}, {"BirdColour", b.colour}, {"MemberName", "as raced"}});
    OpenOrganisation::addRace(race, flown, rows, withFile);
}

registers::BirdRegister& BirdsTest::book()
{
    // A table already open keeps its index and position, so calling `book()` again does not lose
    // the current row.
    for (auto [table, name] : {std::pair{&m_birds, "BirdRegister"}, {&m_members, "MembersList1"}})
        if (!table->isOpen()) {
            table->setDatabase(folder());
            table->setTableName(name);
            table->open();
        }
    if (!m_book)
        m_book = std::make_unique<registers::BirdRegister>(m_birds, m_members);
    return *m_book;
}

registers::SelectedBird BirdsTest::select(const registers::BirdDetail& b)
{
    book();
    // `findRing` leaves another index active; the lookup needs primary order: member, ring,
    // letters, year.
    m_birds.setIndexName("");
    EXPECT_TRUE(m_birds.findKey({b.memNo, b.ringNo, b.letters, b.year}));
    return {m_birds.bookmark(), book().current()};
}
