// Rows taken out of damaged table files made here: every row the damage spared
// comes out as it was, none is made up, and the file's own count decides whether
// all came out; when no count can be read, nothing is claimed.
#include "store_test_support.h"

#include "file_bytes.h"
#include "store/table_salvage.h"

#include <filesystem>
#include <functional>
#include <map>
#include <random>

namespace {

using namespace storetest;
namespace fs = std::filesystem;
using store::FieldType;
using Rows = std::map<std::string, std::vector<std::string>>;   // key -> every field as text

constexpr int kRows = 400;

// Every field as text, by key, walking the rows in the order the file keeps them.
Rows rowsOf(store::Table& t)
{
    Rows out;
    t.setStorageOrder();
    for (t.first(); !t.eof(); t.next()) {
        std::vector<std::string> row;
        for (const auto& f : t.definition().fields)
            row.push_back(t.asString(f.name));
        out[t.asString("Key")] = row;
    }
    return out;
}

std::size_t pagesOf(const fs::path& path)
{
    const std::string bytes = testsupport::readBytes(path);
    return bytes.size() / testsupport::pageSize(bytes);
}

unsigned char pageType(const std::string& bytes, std::size_t page)
{
    return static_cast<unsigned char>(bytes[(page - 1) * testsupport::pageSize(bytes)]);
}

class Salvage : public StoreTest {
protected:
    void SetUp() override
    {
        create("Members", {"Members",
                           {{"Key", FieldType::String, 10},
                            {"Name", FieldType::String, 30},
                            {"N", FieldType::Integer, 0},
                            {"F", FieldType::Float, 0},
                            {"D", FieldType::Date, 0},
                            {"Note", FieldType::String, 3000}},
                           {ix("", "Key", Primary), ix("ByName", "Name"), ix("ByN", "N", Descending)}});
        store::Table t(folder(), "Members");
        t.open();
        for (int i = 0; i < kRows; ++i) {
            t.append();
            t.setString("Key", "K" + std::to_string(100000 + i * 7919 % 100000));
            t.setString("Name", "Member number " + std::to_string(i % 37));
            if (i % 5)
                t.setInteger("N", i - 200);
            t.setFloat("F", i * 1.25);
            t.setDateTime("D", store::encodeDate(2025, 1 + i % 12, 1 + i % 28));
            // Now and then a note longer than a page, which goes on overflow pages.
            std::string note = "note " + std::to_string(i);
            if (i % 50 == 0)
                for (int c = 0; c < 2500; ++c)
                    note += "\xc3\xa9";
            t.setString("Note", note);
            t.post();
        }
        m_rows = rowsOf(t);
        ASSERT_EQ(m_rows.size(), static_cast<std::size_t>(kRows));
    }

    fs::path damaged() const { return m_folder / "Members.db"; }

    // Salvages the file and checks what came out against the rows it held.
    store::Salvage salvage()
    {
        const std::string before = testsupport::readBytes(damaged());
        const store::Salvage s = store::salvageTable(damaged().string(), (m_folder / "Sound.db").string());
        EXPECT_TRUE(testsupport::readBytes(damaged()) == before) << "the damaged file was changed";
        EXPECT_EQ(s.layout.fields.size(), 6u);
        EXPECT_EQ(s.layout.indexes.size(), 3u);
        store::Table sound(folder(), "Sound");
        sound.open();
        const Rows got = rowsOf(sound);
        EXPECT_EQ(static_cast<std::int64_t>(got.size()), s.rowsRead);
        for (const auto& [key, row] : got) {
            const auto was = m_rows.find(key);
            EXPECT_NE(was, m_rows.end()) << "a row made up: " << key;
            if (was != m_rows.end()) {
                EXPECT_TRUE(row == was->second) << "a row changed: " << key;
            }
        }
        if (s.complete()) {
            EXPECT_EQ(got.size(), m_rows.size());
        }
        return s;
    }

    Rows m_rows;
};

TEST_F(Salvage, DamagePatterns)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
        bool everyRow;      // every row comes out
        bool counted;       // the file can still count its rows
    };
    const Case cases[] = {
        {"no damage", [](const fs::path&) {}, true, true},
        {"index pages", [](const fs::path& p) { ASSERT_GT(testsupport::breakPages(p, {2, 10}), 2); }, true, true},
        {"inner pages of the rows", [](const fs::path& p) { ASSERT_GT(testsupport::breakPages(p, {5}), 0); }, true,
         true},
        {"every inner page", [](const fs::path& p) { ASSERT_GT(testsupport::breakPages(p, {2, 5}), 1); }, true,
         false},
        {"the schema", [](const fs::path& p) {
             std::string bytes = testsupport::readBytes(p);
             std::fill(bytes.begin() + 100, bytes.begin() + static_cast<std::ptrdiff_t>(testsupport::pageSize(bytes)),
                       '\xA5');
             testsupport::writeBytes(p, bytes);
         }, true, false},
        {"the table's name in the schema", [](const fs::path& p) {
             std::string bytes = testsupport::readBytes(p).substr(0, 4096);
             const auto at = bytes.find("CREATE TABLE data(");
             ASSERT_NE(at, std::string::npos);
             std::string file = testsupport::readBytes(p);
             file[at + 17] = '_';
             testsupport::writeBytes(p, file);
         }, true, false},
    };
    const std::string healthy = testsupport::readBytes(damaged());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::writeBytes(damaged(), healthy);
        c.damage(damaged());
        const store::Salvage s = salvage();
        EXPECT_EQ(s.rowsRead == kRows, c.everyRow) << s.rowsRead;
        EXPECT_EQ(s.rowsHeld.has_value(), c.counted);
        EXPECT_EQ(s.complete(), c.everyRow && c.counted);
        EXPECT_FALSE(s.ambiguous);
    }
}

// Pages of rows lost: the rows on them are missing, the others come out, and the
// count says how many are missing.
TEST_F(Salvage, LostPagesOfRowsAreCountedMissing)
{
    std::string bytes = testsupport::readBytes(damaged());
    const std::size_t size = testsupport::pageSize(bytes);
    std::vector<std::size_t> pagesOfRows;
    for (std::size_t page = 2; page <= pagesOf(damaged()); ++page)
        if (pageType(bytes, page) == 13)
            pagesOfRows.push_back(page);
    ASSERT_GT(pagesOfRows.size(), 7u);
    for (const std::size_t nth : {1, 4, 7}) {
        const std::size_t page = pagesOfRows[nth];
        std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>((page - 1) * size), size, '\xA5');
    }
    testsupport::writeBytes(damaged(), bytes);
    const store::Salvage s = salvage();
    ASSERT_TRUE(s.rowsHeld.has_value());
    EXPECT_EQ(*s.rowsHeld, kRows);
    EXPECT_LT(s.rowsRead, kRows);
    EXPECT_GT(s.rowsRead, kRows / 2);
    EXPECT_FALSE(s.complete());
}

// Random pages overwritten: whatever comes out is as it was, and all is claimed
// only when all came out.
TEST_F(Salvage, RandomDamageNeverClaimsRowsItLost)
{
    const std::string healthy = testsupport::readBytes(damaged());
    const std::size_t size = testsupport::pageSize(healthy);
    const std::size_t pages = healthy.size() / size;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::string bytes = healthy;
        for (int n = 0; n < 4; ++n) {
            const std::size_t page = 2 + random() % (pages - 1);
            for (std::size_t i = 0; i < size; ++i)
                bytes[(page - 1) * size + i] = static_cast<char>(random() & 0xff);
        }
        testsupport::writeBytes(damaged(), bytes);
        salvage();
    }
}

// The file's last page, an index page, cut off: the rows are all there and all come out.
TEST_F(Salvage, AFileCutShortOfItsLastIndexPageGivesEveryRow)
{
    std::string bytes = testsupport::readBytes(damaged());
    const std::size_t pages = pagesOf(damaged());
    const unsigned char last = pageType(bytes, pages);
    ASSERT_TRUE(last == 2 || last == 10) << int(last);
    bytes.resize((pages - 1) * testsupport::pageSize(bytes));
    testsupport::writeBytes(damaged(), bytes);
    const store::Salvage s = salvage();
    EXPECT_EQ(s.rowsRead, kRows);
    EXPECT_EQ(s.rowsHeld.value_or(-1), kRows);
    EXPECT_TRUE(s.complete());
}

TEST_F(Salvage, AFileWithoutItsLayoutIsRefused)
{
    testsupport::writeBytes(damaged(), std::string(8192, '\xA5'));
    EXPECT_THROW(store::salvageTable(damaged().string(), (m_folder / "Sound.db").string()), store::EngineError);
}

}
