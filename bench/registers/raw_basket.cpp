#include "raw_basket.h"

#include "raw_sql.h"

#include <sqlite3.h>

#include <optional>
#include <stdexcept>
#include <variant>

namespace bench {

namespace {

bool step(sqlite3_stmt* st)
{
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(st)));
    return rc == SQLITE_ROW;
}

// Runs the statement with the values bound (copied: a walk's later steps still
// read them); true when it gave a row.
bool run(sqlite3_stmt* st, const std::vector<store::Value>& values)
{
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    for (std::size_t i = 0; i < values.size(); ++i)
        if (const auto* s = std::get_if<std::string>(&values[i]))
            sqlite3_bind_text(st, static_cast<int>(i) + 1, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    return step(st);
}

std::string text(sqlite3_stmt* st, int column)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(st, column))) : std::string();
}

// One basket table's statements.
struct Baskets {
    RawFile file;
    Statement any{file.db(), "SELECT 1 FROM data LIMIT 1"};
    Statement firstMarked{file.db(), "SELECT \"BasketNo\" FROM data WHERE \"Vlag\" = 'Y' ORDER BY \"BasketNo\" LIMIT 1"};
    Statement first{file.db(), "SELECT \"BasketNo\" FROM data ORDER BY \"BasketNo\" LIMIT 1"};
    Statement after{file.db(), "SELECT \"BasketNo\" FROM data WHERE \"BasketNo\" > ? ORDER BY \"BasketNo\" LIMIT 1"};
    Statement mark{file.db(), "UPDATE data SET \"Vlag\" = ? WHERE \"BasketNo\" = ?"};

    explicit Baskets(const std::string& path) : file(path) {}

    std::optional<std::string> marked()
    {
        if (!run(firstMarked, {}))
            return std::nullopt;
        return text(firstMarked, 0);
    }
    void markFirstWhenNoneMarked()
    {
        if (marked() || !run(first, {}))
            return;
        const std::string number = text(first, 0);
        run(mark, {std::string("Y"), number});
    }
    std::string allot()
    {
        const std::string taken = *marked();
        file.exec("BEGIN");
        run(mark, {std::string(), taken});
        const std::string next = run(after, {taken}) ? text(after, 0) : (run(first, {}), text(first, 0));
        run(mark, {std::string("Y"), next});
        file.exec("COMMIT");
        return taken;
    }
};

constexpr const char* basketFields = "\"RaceName\", \"MemNo\", \"RingNo\", \"Letters\", \"Year\", \"MemberName\", "
                                     "\"Colour\", \"Sex\", \"RaceBandNo\", \"BasketNo\", \"ClubNom\", \"DivNom\", "
                                     "\"FedNom\", \"CombNom\", \"StateNom\", \"NationalNom\", \"WorldNom\"";

}

int RawBasket::basket(const std::string& race, const std::vector<RawBasketBird>& birds) const
{
    Baskets hens(m_registers.path("HenBasketNumber"));
    Baskets cocks(m_registers.path("CockBasketNumber"));
    RawFile file(m_registers.path("BirdBasket"));
    Statement duplicate(file.db(), "SELECT rowid FROM data WHERE \"RaceName\" = ? AND \"MemNo\" = ? AND \"RingNo\" = ? "
                                   "AND \"Letters\" = ? AND \"Year\" = ?");
    Statement append(file.db(), "INSERT INTO data (\"RaceName\", \"MemNo\", \"MemberName\", \"RingNo\", \"Letters\", "
                                "\"Year\", \"Sex\", \"Colour\", \"RaceBandNo\", \"BasketNo\") "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    int basketed = 0;
    for (const RawBasketBird& b : birds) {
        if (!run(hens.any, {}) || !run(cocks.any, {}))
            continue;
        if (run(duplicate, {race, b.memNo, b.ringNo, std::string("ZA"), std::string("2026")}))
            continue;
        Baskets& own = b.sex == "H" ? hens : cocks;
        if (!own.marked())
            run(own.first, {});
        hens.markFirstWhenNoneMarked();
        cocks.markFirstWhenNoneMarked();
        const std::string basketNo = own.allot();
        run(append, {race, b.memNo, b.name, b.ringNo, std::string("ZA"), std::string("2026"), b.sex,
                     std::string("BB"), "R" + b.ringNo, basketNo});
        ++basketed;
    }
    return basketed;
}

int RawBasket::basketList(const std::string& race, const std::string& memNo) const
{
    RawFile basket(m_registers.path("BirdBasket"));
    RawFile list(m_registers.path("BasketTemp"));
    Statement rows(basket.db(), std::string("SELECT ") + basketFields + " FROM data WHERE \"RaceName\" = ? AND "
                                    "\"MemNo\" = ? ORDER BY \"RingNo\", \"Letters\", \"Year\"");
    Statement append(list.db(), std::string("INSERT INTO data (") + basketFields
                                    + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    list.exec("BEGIN");
    list.exec("DELETE FROM data");
    int copied = 0;
    for (bool row = run(rows, {race, memNo}); row; row = step(rows)) {
        sqlite3_reset(append);
        for (int c = 0; c < 17; ++c) {
            const std::string value = text(rows, c);
            sqlite3_bind_text(append, c + 1, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        }
        step(append);
        ++copied;
    }
    list.exec("COMMIT");
    return copied;
}

}
