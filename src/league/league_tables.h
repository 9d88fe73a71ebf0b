// The league's tables by name: one performance table and one sum table per
// distance category, the All Distances sums and the work table of the viewer and
// its prints. A bird is known by its ring alone; the tables carry no member number.
#pragma once
#include <array>
#include <string>

namespace store {
class Table;
}

namespace league {

enum class Category { Short, Middle, Long };

inline constexpr std::array<Category, 3> allCategories{Category::Short, Category::Middle, Category::Long};

struct CategoryTables {
    Category category;
    const char* letter;      // `DistanceCategory`: "S", "M" or "L"
    const char* table;       // the performances: "RedevShort"...
    const char* birdIndex;   // a bird's rows together, lowest co-efficient first
    const char* sumTable;    // the season sums: "RedevShortSum"...
    const char* sumIndex;    // league order
    int counted;             // best performances the category sum takes: 5, 3, 4
};

const CategoryTables& tablesOf(Category category);

inline constexpr const char* allSumTable = "RedevAllSum";
inline constexpr const char* allSumIndex = "AllSum";
inline constexpr const char* tempTable = "RedevTemp";
inline constexpr const char* tempBirdIndex = "TempBird";   // "Letters;Year;Ringno;RaceName"
inline constexpr const char* fixedInformation = "FixList";

struct Ring {
    std::string letters, year, ringNo;

    // Compared exactly, as the league tells birds apart.
    auto operator<=>(const Ring&) const = default;
    // Any part empty: the row has no complete ring.
    bool complete() const { return !letters.empty() && !year.empty() && !ringNo.empty(); }
};

// The ring of the table's current row, from its `Letters`, `Year` and `RingNo`.
Ring ringOf(const store::Table& table);
// Writes the ring into the row being edited or appended.
void setRing(store::Table& table, const Ring& ring);

}
