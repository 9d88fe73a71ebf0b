/*
 * Puts birds into baskets and copies one member's basketed birds to a list, using prepared
 * statements on plain SQLite files. holdWindowTables has to run first, because the other methods
 * use the three files it opens. For each bird, basket() makes sure both number tables carry a
 * mark, takes the marked number of the bird's sex, moves the mark on and appends the bird with
 * that number. The mark lives in the table's Vlag column, so the next call carries on where the
 * last one stopped.
 */
#include "raw_basket.h"

#include "raw_sql.h"

#include <optional>

namespace bench {

namespace {

// One basket table's statements.
struct Baskets {
    // Must stay the first member: the statements below are initialised in declaration order and
    // call file.db().
    RawFile& file;
    Statement any{file.db(), "SELECT 1 FROM data LIMIT 1"};
    Statement firstMarked{file.db(), "SELECT \"BasketNo\" FROM data WHERE \"Vlag\" = 'Y' ORDER BY \"BasketNo\" LIMIT 1"};
    Statement first{file.db(), "SELECT \"BasketNo\" FROM data ORDER BY \"BasketNo\" LIMIT 1"};
    Statement after{file.db(), "SELECT \"BasketNo\" FROM data WHERE \"BasketNo\" > ? ORDER BY \"BasketNo\" LIMIT 1"};
    Statement mark{file.db(), "UPDATE data SET \"Vlag\" = ? WHERE \"BasketNo\" = ?"};

    explicit Baskets(RawFile& f) : file(f) {}

    std::optional<std::string> marked()
    {
        if (!firstMarked.query({}))
            return std::nullopt;
        return firstMarked.text(0);
    }
    // Does nothing when a mark exists or the table is empty. Otherwise the lowest basket number
    // gets the mark, which allot() needs.
    void markFirstWhenNoneMarked()
    {
        if (marked() || !first.query({}))
            return;
        const std::string number = first.text(0);
        mark.query({std::string("Y"), number});
    }
    // Needs a marked row, as it reads marked() without a test. Clearing the old mark and setting
    // the new one share a transaction, so no other connection sees the table between the two.
    std::string allot()
    {
        const std::string taken = *marked();
        file.exec("BEGIN");
        mark.query({std::string(), taken});
        // Wraps round at the end: with baskets 1, 2 and 3 and 3 taken, no higher number is found
        // and 1 is marked next. A single basket gets its own mark back.
        const std::string next = after.query({taken}) ? after.text(0) : (first.query({}), first.text(0));
        mark.query({std::string("Y"), next});
        file.exec("COMMIT");
        return taken;
    }
};

constexpr const char* basketFields = "\"RaceName\", \"MemNo\", \"RingNo\", \"Letters\", \"Year\", \"MemberName\", "
                                     "\"Colour\", \"Sex\", \"RaceBandNo\", \"BasketNo\", \"ClubNom\", \"DivNom\", "
                                     "\"FedNom\", \"CombNom\", \"StateNom\", \"NationalNom\", \"WorldNom\"";

}

void RawBasket::holdWindowTables()
{
    m_basket = std::make_unique<RawFile>(m_registers.path("BirdBasket"));
    m_hens = std::make_unique<RawFile>(m_registers.path("HenBasketNumber"));
    m_cocks = std::make_unique<RawFile>(m_registers.path("CockBasketNumber"));
}

int RawBasket::basket(const std::string& race, const std::vector<RawBasketBird>& birds) const
{
    Baskets hens(*m_hens);
    Baskets cocks(*m_cocks);
    RawFile& file = *m_basket;
    Statement duplicate(file.db(), "SELECT rowid FROM data WHERE \"RaceName\" = ? AND \"MemNo\" = ? AND \"RingNo\" = ? "
                                   "AND \"Letters\" = ? AND \"Year\" = ?");
    Statement append(file.db(), "INSERT INTO data (\"RaceName\", \"MemNo\", \"MemberName\", \"RingNo\", \"Letters\", "
                                "\"Year\", \"Sex\", \"Colour\", \"RaceBandNo\", \"BasketNo\") "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    int basketed = 0;
    for (const RawBasketBird& b : birds) {
        // One empty table skips the bird whatever its sex. Past this point both tables have a row
        // to mark.
        if (!hens.any.query({}) || !cocks.any.query({}))
            continue;
        // Checked before the allotment, so a bird already in the race uses up no basket number.
        if (duplicate.query({race, b.memNo, b.ringNo, std::string("ZA"), std::string("2026")}))
            continue;
        Baskets& own = b.sex == "H" ? hens : cocks;
        if (!own.marked())
            own.first.query({});
        hens.markFirstWhenNoneMarked();
        cocks.markFirstWhenNoneMarked();
        const std::string basketNo = own.allot();
        append.query({race, b.memNo, b.name, b.ringNo, std::string("ZA"), std::string("2026"), b.sex,
                     std::string("BB"), "R" + b.ringNo, basketNo});
        ++basketed;
    }
    return basketed;
}

void RawBasket::removeRace(const std::string& race) const
{
    Statement remove(m_basket->db(), "DELETE FROM data WHERE \"RaceName\" = ?");
    remove.query({race});
}

int RawBasket::basketList(const std::string& race, const std::string& memNo) const
{
    RawFile& basket = *m_basket;
    RawFile list(m_registers.path("BasketTemp"));
    Statement rows(basket.db(), std::string("SELECT ") + basketFields + " FROM data WHERE \"RaceName\" = ? AND "
                                    "\"MemNo\" = ? ORDER BY \"RingNo\", \"Letters\", \"Year\"");
    Statement append(list.db(), std::string("INSERT INTO data (") + basketFields
                                    + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    list.exec("BEGIN");
    list.exec("DELETE FROM data");
    int copied = 0;
    for (bool row = rows.query({race, memNo}); row; row = rows.row()) {
        // 17 is the number of names in basketFields and of placeholders in the INSERT; a new field
        // changes all three. Columns count from 0, parameters from 1.
        for (int c = 0; c < 17; ++c)
            append.bind(c + 1, rows.text(c));
        append.run();
        ++copied;
    }
    list.exec("COMMIT");
    return copied;
}

}
