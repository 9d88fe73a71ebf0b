// The pools a race offers, its own copy of a level's template made once, the
// working copy of the pool panels and the chosen-list items of a pick.
#include "race/pool_offers.h"

#include "catalogue/catalogue_entry.h"
#include "race_folder.h"
#include "store/table.h"

namespace {

using race::Level;

// Follows the pools of a race from template to pick. listPoolOffers decides which offers a level
// shows, openPoolOffer copies a template into the race's table the first time and fills the
// working copy each time, addToNormalTotal counts clicks in that working copy, and the pick
// functions form the items for the chosen list. The template, the race's copy and the working copy
// are separate tables, and the tests check that a change in one does not leak into another. Tests
// that add rows call createTables first.
class PoolOffers : public RaceFolder {
protected:
    void progressive(const std::string& table, double amount, double cost = 2)
    {
        // The cost can be set apart from the amount, so two rows with the same amount can still be
        // told from each other after a copy.
        addRow(table, {{"PoolAmount", amount}, {"BRatio", std::int64_t{1}}, {"ERatio", std::int64_t{3}},
                       {"Cost", cost}, {"Payout", amount * 3}});
    }
    void normal(const std::string& table, const std::string& name, double value)
    {
        // Total is left out, so it reads back as empty until something counts into it.
        addRow(table, {{"Name", name}, {"Value", value}, {"P1st", std::int64_t{50}}, {"P10th", std::int64_t{1}}});
    }
    std::vector<std::string> listed(Level level, race::OfferRule rule)
    {
        std::vector<std::string> out;
        // The order is kept as returned, because the tests compare it.
        for (const race::PoolOffer* offer : race::listPoolOffers(folder(), level, rule))
            out.push_back(offer->text);
        return out;
    }
    race::PoolOpening open(const std::string& line, const std::string& raceName)
    {
        // findPoolOffer gives null for an unknown line and the result is used directly, so `line`
        // must be the exact text of an offer.
        return race::openPoolOffer(folder(), *race::findPoolOffer(line), raceName);
    }
    // A table of the catalogue that the open level does not create.
    void createCatalogueTable(const std::string& name)
    {
        // The definition comes from the catalogue, so the name has to be listed there.
        store::Table(folder(), name).createTable(catalogue::findCatalogueEntry(name)->def);
    }
};

TEST(PoolOfferLines, FourteenOffersAndTheirTables)
{
    struct Case { const char* line; int level; race::PoolKind kind; const char* templ; const char* race; const char* work; };
    // The race's table cannot be derived from the prefix by one rule: the progressive ones here
    // end in 1, and so does ClubNormalPools1, but DivNormalPools and WorldNormalPools do not.
    const Case cases[] = {
        {"Club Progressive Pools", 1, race::PoolKind::Progressive, "ClubProgSet", "ClubProgPools1", "ProgTemp"},
        {"Combine Progressive Pools", 4, race::PoolKind::Progressive, "CombProgSet", "CombProgPools1", "ProgTemp"},
        {"National Progressive Pools", 6, race::PoolKind::Progressive, "NatProgSet", "NatProgPools1", "ProgTemp"},
        {"Club Normal Pools", 1, race::PoolKind::Normal, "ClubNormalSet", "ClubNormalPools1", "NormalTemp"},
        {"Div Normal Pools", 2, race::PoolKind::Normal, "DivNormalSet", "DivNormalPools", "NormalTemp"},
        {"World Normal Pools", 7, race::PoolKind::Normal, "WorldNormalSet", "WorldNormalPools", "NormalTemp"},
    };
    ASSERT_EQ(race::poolOffers().size(), 14u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const race::PoolOffer* offer = race::findPoolOffer(c.line);
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->level, c.level);
        EXPECT_EQ(offer->kind, c.kind);
        EXPECT_EQ(offer->templateTable, c.templ);
        EXPECT_EQ(offer->raceTable, c.race);
        EXPECT_EQ(offer->workingCopy, c.work);
    }
    // A nomination name is not an offer, and the case of a line counts.
    EXPECT_EQ(race::findPoolOffer("ACE"), nullptr);
    EXPECT_EQ(race::findPoolOffer("club normal pools"), nullptr);
}

TEST_F(PoolOffers, ListedFromTheOwnLevelUpProgressiveFirst)
{
    createTables(Level::Federation);
    createCatalogueTable("DivNormalSet");   // a lower level's template, left from a division's folder
    normal("DivNormalSet", "X", 5);
    normal("WorldNormalSet", "W", 5);
    progressive("NatProgSet", 10);
    normal("FedNormalSet", "F", 0);          // first row 0: listed at a selection only
    normal("FedNormalSet", "G", 5);
    progressive("FedProgSet", 20);

    // DivNormalSet has a row, but a division lies below the open federation and is left out. The
    // other four come by kind first and by level within each kind.
    EXPECT_EQ(listed(Level::Federation, race::OfferRule::TemplateHasRows),
              (std::vector<std::string>{"Fed Progressive Pools", "National Progressive Pools", "Fed Normal Pools",
                                        "World Normal Pools"}));
    // This rule looks at the first row only. Fed Normal Pools starts with F at 0 and disappears,
    // although G at 5 follows.
    EXPECT_EQ(listed(Level::Federation, race::OfferRule::FirstAmountAboveZero),
              (std::vector<std::string>{"Fed Progressive Pools", "National Progressive Pools", "World Normal Pools"}));
    // Opened one level lower, the list also takes in the division's template: two progressive and
    // three normal offers.
    EXPECT_EQ(listed(Level::Division, race::OfferRule::TemplateHasRows).back(), "World Normal Pools");
    EXPECT_EQ(listed(Level::Division, race::OfferRule::TemplateHasRows).size(), 5u);   // Div Normal Pools too
}

TEST_F(PoolOffers, NoTemplatesNoOffers)
{
    createTables(Level::Club);
    // Empty templates and a folder without the tables both give an empty list, not an error.
    EXPECT_TRUE(listed(Level::Club, race::OfferRule::TemplateHasRows).empty());
    testsupport::TempFolder bare;   // no tables at all
    EXPECT_TRUE(race::listPoolOffers(bare.str(), Level::Club, race::OfferRule::TemplateHasRows).empty());
}

TEST_F(PoolOffers, ARaceGetsItsCopyOnce)
{
    createTables(Level::Club);
    normal("ClubNormalSet", "5R", 5);
    normal("ClubNormalSet", "10R", 10);
    // The pool name equals one in the template. The check for an existing copy goes by race, so
    // this row must not keep Kimberley from getting its own.
    addRow("ClubNormalPools1", {{"RaceName", "Beaufort"}, {"Name", "5R"}, {"Value", 5.0}});   // another race's copy

    race::PoolOpening first = open("Club Normal Pools", "Kimberley");
    EXPECT_EQ(first.copied, 2);
    // There is something to tell the user only when a template row was passed over.
    EXPECT_EQ(first.message(*race::findPoolOffer("Club Normal Pools")), std::nullopt);

    normal("ClubNormalSet", "20R", 20);   // after the copy: shown, not added to the race
    race::PoolOpening again = open("Club Normal Pools", "Kimberley");
    // Kimberley already has rows, so nothing is copied, not even the new 20R.
    EXPECT_EQ(again.copied, 0);
    EXPECT_EQ(column("ClubNormalPools1", "Name"), (std::vector<std::string>{"5R", "10R", "5R"}));
    EXPECT_EQ(column("ClubNormalPools1", "RaceName"),
              (std::vector<std::string>{"Beaufort", "Kimberley", "Kimberley"}));
    // A row of the race's table is found by race name and pool name together.
    EXPECT_EQ(field("ClubNormalPools1", {"Kimberley", "10R"}, "P1st"), "50");
    EXPECT_EQ(field("ClubNormalPools1", {"Kimberley", "10R"}, "P10th"), "1");
    EXPECT_EQ(field("ClubNormalPools1", {"Kimberley", "10R"}, "Total"), "");
    // The working copy follows the template as it is now, so 20R appears here but not in the
    // race's own copy.
    EXPECT_EQ(column("NormalTemp", "Name"), (std::vector<std::string>{"5R", "10R", "20R"}));
    EXPECT_EQ(column("NormalTemp", "Total"), (std::vector<std::string>{"", "", ""}));
}

TEST_F(PoolOffers, ATemplateHoldingAPoolTwiceCopiesTheFirstAndNamesTheOthers)
{
    createTables(Level::Club);
    progressive("ClubProgSet", 10, 1);
    progressive("ClubProgSet", 2.5);
    progressive("ClubProgSet", 10, 3);   // the race's table takes one 10
    // The race's table is keyed by race and amount. The first 10 and the 2.5 go in, which makes
    // two copied; the second 10 meets a taken key and is reported.
    const race::PoolOpening opened = open("Club Progressive Pools", "Kimberley");
    EXPECT_EQ(opened.copied, 2);
    EXPECT_EQ(opened.passedOver, std::vector<std::string>{"10"});
    const auto message = opened.message(*race::findPoolOffer("Club Progressive Pools"));
    ASSERT_TRUE(message.has_value());
    // Only the offer's name and the listed amount are checked, so the rest of the wording may
    // change.
    EXPECT_NE(message->find("Club Progressive Pools"), std::string::npos);
    EXPECT_NE(message->find(": 10"), std::string::npos);
    // A cost of 1 shows that the first of the two rows was kept; the later one costs 3.
    EXPECT_EQ(field("ClubProgPools1", {"Kimberley", 10.0}, "Cost"), "1");
    // The working copy takes both rows of 10, in template order.
    EXPECT_EQ(column("ProgTemp", "PoolAmount"), (std::vector<std::string>{"10", "2.5", "10"}));
}

TEST_F(PoolOffers, TheNormalPicksRunningTotal)
{
    createTables(Level::Club);
    normal("ClubNormalSet", "5R", 5);
    normal("ClubNormalSet", "10R", 10);
    normal("ClubNormalSet", "5R", 7.5);   // one name twice in the working copy: both rows count up
    // Opening comes first because it fills NormalTemp, where the clicks are counted.
    open("Club Normal Pools", "Kimberley");
    for (int click = 0; click < 3; ++click)
        race::addToNormalTotal(folder(), "5R");
    // Each click adds the row's own value, starting from an empty total: 3 * 5 = 15 and 3 * 7.5 =
    // 22.5. The 10R row was never picked and stays empty.
    EXPECT_EQ(column("NormalTemp", "Total"), (std::vector<std::string>{"15", "", "22.5"}));
    EXPECT_EQ(field("ClubNormalPools1", {"Kimberley", "5R"}, "Total"), "");   // the race's copy is not touched
}

TEST(PoolPicks, AnItemOnlyForAnOfferOfTheRightKind)
{
    // The digit comes from the offer's level, 2 for Div and 7 for World. A line of the other kind,
    // or one that is no offer, gives no item, so a caller has to check the result before using it.
    EXPECT_EQ(race::progressivePick("Div Progressive Pools", 10), "2PP10");
    EXPECT_EQ(race::progressivePick("World Progressive Pools", 12.5), "7PP12.5");
    EXPECT_EQ(race::progressivePick("Div Normal Pools", 10), std::nullopt);
    EXPECT_EQ(race::progressivePick("ACE", 10), std::nullopt);
    EXPECT_EQ(race::normalPick("Club Normal Pools", "5R"), "1NP5R");
    EXPECT_EQ(race::normalPick("Club Progressive Pools", "5R"), std::nullopt);
}

}
