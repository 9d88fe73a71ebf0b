/*
 * Checks the passing of a member's birds from the register into PideXX's Pigeons table. Birds go
 * into the register first, makePigeons() creates the target table or a test leaves it out,
 * transferFrom() puts the register's cursor on a bird and runs the transfer, and pigeons() reads
 * the target back as text. The cursor matters throughout, since the run begins at the current bird
 * in the current order.
 */
#include "birds_fixture.h"

#include "registers/pigeon_transfer.h"
#include "store/engine.h"
#include "store/errors.h"

#include <filesystem>
#include <fstream>

using registers::PigeonTransfer;
using Rows = std::vector<std::string>;

namespace {

// This order is also the order of the values in the strings that pigeons() returns.
const std::vector<std::string> pigeonFields{"CountryCode", "YearX", "ClubCode", "Number",
                                            "Sex",         "Colour", "Device", "FancierNumber"};

// Without Device the table lacks a field that the transfer fills, which makes it a foreign table.
// FancierNumber is the one integer field, and the index covers the four fields that make up a
// ring, not the fancier.
store::TableDef pigeonsDef(bool withDevice = true)
{
    store::TableDef def{"Pigeons", {}, {}};
    for (const auto& name : pigeonFields)
        if (withDevice || name != "Device")
            def.fields.push_back({name, name == "FancierNumber" ? store::FieldType::Integer : store::FieldType::String,
                                  name == "FancierNumber" ? 0 : 20});
    def.indexes.push_back({"", "CountryCode;YearX;ClubCode;Number", true, true, false, "", false});
    return def;
}

// PideXX's folder as this machine has it, under the base folder, with or without its table.
class PigeonTransferTest : public BirdsTest {
protected:
    void SetUp() override
    {
        BirdsTest::SetUp();
        m_pide = registers::pideFolder(base());
        std::filesystem::create_directories(m_pide);
    }
    // Called again it leaves an empty table, which the loop over several runs relies on.
    void makePigeons(bool withDevice = true) const
    {
        store::Table(m_pide, "Pigeons").createTable(pigeonsDef(withDevice));
    }
    // An empty value still shows between its bars, as the colour in "0||benzing". The bar depends
    // on the row having text already, so an empty leading field would leave none.
    Rows pigeons() const
    {
        Rows out;
        store::Table t(m_pide, "Pigeons");
        t.open();
        for (t.first(); !t.eof(); t.next()) {
            std::string row;
            for (const auto& f : pigeonFields)
                row += (row.empty() ? "" : "|") + t.asString(f);
            out.push_back(row);
        }
        return out;
    }
    // The register on the bird, in the order given.
    PigeonTransfer transferFrom(const registers::BirdDetail& first, registers::BirdOrder order,
                                const std::string& fancier = "77")
    {
        select(first);
        // Changing the order may move the cursor, so the row is marked before and sought again
        // after. Without this the run could start at another bird.
        const store::Bookmark at = m_birds.bookmark();
        book().setOrder(order);
        m_birds.gotoBookmark(at);
        // If the transfer throws, the exception passes straight through and the check on the
        // cursor below is not reached.
        const PigeonTransfer outcome = registers::transferToPide(m_birds, m_pide, fancier);
        EXPECT_EQ(m_birds.bookmark(), at);   // back on the row it started on
        return outcome;
    }

    std::string m_pide;
};

}

TEST(PideValues, ClubCodesAndYears)
{
    // One leading SA goes, then one leading ZA, and an empty rest becomes ZA. SAZAK gives ZAK and
    // then K, SA gives nothing and so ZA, SASA loses only its first SA, and KSA keeps its SA
    // because it is not in front.
    const std::pair<const char*, const char*> clubs[] = {
        {"SAZAK", "K"}, {"ZAK", "K"}, {"SA", "ZA"}, {"GP", "GP"}, {"", "ZA"}, {"ZA", "ZA"}, {"SASA", "SA"}, {"KSA", "KSA"}};
    for (const auto& [letters, code] : clubs)
        EXPECT_EQ(registers::pideClubCode(letters), code) << letters;
    // Four characters keep their last two, two stay as they are, and other lengths have no value,
    // so such a bird cannot be passed.
    const std::pair<const char*, std::optional<std::string>> years[] = {
        {"2003", "03"}, {"03", "03"}, {"3", std::nullopt}, {"203", std::nullopt}, {"", std::nullopt}};
    for (const auto& [year, yearX] : years)
        EXPECT_EQ(registers::pideYear(year), yearX) << year;
}

TEST_F(PigeonTransferTest, TheMembersBirdsArePassedOnceWithTheirValues)
{
    makePigeons();
    // Sex C arrives as 1, H and a missing sex as 0. The rows come back sorted by year before club,
    // so both 03 birds stand ahead of the 26 one.
    addBird("12", "SAZAK", "2003", "100", "C", "BB");
    addBird("12", "ZA", "03", "101", "H", "RC");
    addBird("12", "GP", "2026", "102");
    addBird("12", "GP", "3", "103");    // no year PideXX can take
    addBird("21", "GP", "2026", "104");  // another member's

    const PigeonTransfer first = transferFrom(bird("12", "SAZAK", "2003", "100"), registers::BirdOrder::Member);
    EXPECT_EQ(first.result, PigeonTransfer::Result::Done);
    EXPECT_EQ(pigeons(), (Rows{"ZA|03|K|100|1|BB|benzing|77", "ZA|03|ZA|101|0|RC|benzing|77",
                               "ZA|26|GP|102|0||benzing|77"}));
    // A bird left out does not fail the run: the result stays Done and a message names the bird.
    // The count comes last, which is why back() is enough for the second run.
    EXPECT_EQ(first.messages(),
              (Rows{"Not passed to PideXX, their Year has neither 2 nor 4 characters: GP 3 103",
                    "3 Birds passed to PideXX"}));

    // Rings already in the table count as present and are not appended again. Bird 103 is in
    // neither count, as its year is refused before that.
    const PigeonTransfer second = transferFrom(bird("12", "SAZAK", "2003", "100"), registers::BirdOrder::Member);
    EXPECT_EQ(second.passed, 0);
    EXPECT_EQ(second.present, 3);
    EXPECT_EQ(pigeons().size(), 3u);
    EXPECT_EQ(second.messages().back(), "0 Birds passed to PideXX, 3 were there already");
}

// The run only goes forward: birds before the current one are not fetched, and it ends at the
// first row of another member even when more of this member's birds follow.
TEST_F(PigeonTransferTest, TheRunStartsAtTheCurrentBirdAndEndsWithTheMember)
{
    addBird("12", "ZA", "2026", "1");
    addBird("12", "ZA", "2026", "3");
    addBird("12", "ZA", "2026", "5");
    addBird("21", "ZA", "2026", "4");
    struct Case {
        const char* what;
        registers::BirdDetail first;
        registers::BirdOrder order;
        Rows numbers;
    };
    const Case cases[] = {
        {"member order, first bird", bird("12", "ZA", "2026", "1"), registers::BirdOrder::Member, {"1", "3", "5"}},
        {"member order, later bird", bird("12", "ZA", "2026", "3"), registers::BirdOrder::Member, {"3", "5"}},
        // Ring order 1, 3, 4 (member 21), 5: the run stops at the other member.
        {"ring order", bird("12", "ZA", "2026", "1"), registers::BirdOrder::Ring, {"1", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makePigeons();
        transferFrom(c.first, c.order);
        store::Table t(m_pide, "Pigeons");
        t.open();
        Rows numbers;
        for (t.first(); !t.eof(); t.next())
            numbers.push_back(t.asString("Number"));
        EXPECT_EQ(numbers, c.numbers);
    }
}

TEST_F(PigeonTransferTest, NothingIsWrittenWithoutTheTableOrAWholeFancierNumber)
{
    addBird("12", "ZA", "2026", "1");
    // The folder exists but the table does not. The transfer must report this and not create the
    // table itself.
    const PigeonTransfer missing = transferFrom(bird("12", "ZA", "2026", "1"), registers::BirdOrder::Member);
    EXPECT_EQ(missing.result, PigeonTransfer::Result::Missing);
    EXPECT_EQ(missing.messages(), Rows{"PirdeXX not found at c:\\program files\\benzing\\pideXX"});
    EXPECT_FALSE(store::Table(m_pide, "Pigeons").exists());

    // With the table in place the fancier number is the one obstacle left. "7x" begins with a
    // digit but is refused as a whole, before a row is written.
    makePigeons();
    const PigeonTransfer bad = transferFrom(bird("12", "ZA", "2026", "1"), registers::BirdOrder::Member, "7x");
    EXPECT_EQ(bad.result, PigeonTransfer::Result::BadFancierNumber);
    EXPECT_EQ(bad.messages(), Rows{"'7x' is not a valid integer value"});
    EXPECT_TRUE(pigeons().empty());
}

TEST_F(PigeonTransferTest, ATableThatIsNotPideXXsIsRefusedBeforeAnyAppend)
{
    addBird("12", "ZA", "2026", "1");
    makePigeons(false);
    EXPECT_THROW(transferFrom(bird("12", "ZA", "2026", "1"), registers::BirdOrder::Member), store::EngineError);

    // A file of another program under the table's name.
    store::engine().closeAll();
    const std::string file = store::Table(m_pide, "Pigeons").filePath();
    std::filesystem::remove(file);
    const std::string foreign = "Paradox table, not ours\n";
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the transfer looks. Binary mode here and in the reading back keeps the newline as it is, so
    // the comparison is byte for byte.
    std::ofstream(file, std::ios::binary) << foreign;
    EXPECT_THROW(transferFrom(bird("12", "ZA", "2026", "1"), registers::BirdOrder::Member), store::EngineError);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), foreign);
}
