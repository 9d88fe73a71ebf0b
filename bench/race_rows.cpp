/*
 * Lays out the race table and makes its rows purely from the row number, so that two writers given
 * the same number hold the same values. raceDef() fixes the field order, RaceRows copies those
 * fields and prepares texts for them, and fill() turns a row number into one value per field.
 * append() hands these values to a store table, while a raw writer can take them straight from
 * fill(). The definition and rows shared by the run are built at first use and only read after
 * that.
 */
#include "race_rows.h"

#include "store/table.h"

#include <algorithm>

namespace bench {

// The race's name ends each secondary index's name, so "Bench Race" has the velocity index
// "VelBench Race"; the primary index has no name.
store::TableDef raceDef(const std::string& raceName)
{
    using store::FieldType;
    const auto S = FieldType::String;
    const auto I = FieldType::Integer;
    const auto F = FieldType::Float;
    store::TableDef def;
    def.name = raceName;
    // fill() relies on this order: it writes the key into the first four columns and reaches
    // Velocity, ClubName and Position by the ReadColumn numbers 4, 5 and 15. Moving a field across
    // these means changing the enum too. The number is a String's width, and 0 for the other
    // types.
    def.fields = {
        {"MemNo", S, 10}, {"Letters", S, 10}, {"Year", S, 4}, {"RingNo", S, 8}, {"Velocity", F, 0},
        {"ClubName", S, 30}, {"MemberName", S, 35}, {"Distance", F, 0}, {"ClockVar", I, 0},
        {"BirdColour", S, 8}, {"BirdSex", S, 1}, {"DivName", S, 30}, {"FedName", S, 30},
        {"CombName", S, 30}, {"Province", S, 30}, {"Position", I, 0}, {"SpesPosition", I, 0},
        {"ClubPosition", I, 0}, {"DivPosition", I, 0}, {"FedPosition", I, 0}, {"CombPosition", I, 0},
        {"ClubMembers", I, 0}, {"DivMembers", I, 0}, {"FedMembers", I, 0}, {"CombMembers", I, 0},
        {"ClubPigeons", I, 0}, {"DivPigeons", I, 0}, {"FedPigeons", I, 0}, {"CombPigeons", I, 0},
        {"BirdsShipped", I, 0}, {"ClubEfficient", F, 0}, {"DivEfficient", F, 0}, {"FedEfficient", F, 0},
        {"CombEfficient", F, 0}, {"ClubUniRates", F, 0}, {"DivUniRates", F, 0}, {"FedUniRates", F, 0},
        {"CombUniRates", F, 0}, {"UniCatagoryAll", S, 1}, {"UniCatagoryMid", S, 1},
        {"UniCatagoryLong", S, 1}, {"UniCatagoryMar", S, 1}, {"CatagoryA", S, 1}, {"CatagoryB", S, 1},
        {"ReleaseDateTime", FieldType::DateTime, 0}, {"ReleaseTime", FieldType::Time, 0},
        {"ReleaseDate", FieldType::Date, 0}, {"StartClockDateTime", FieldType::DateTime, 0},
        {"NightTimeN", S, 8}, {"NightTime", FieldType::Time, 0}, {"BirdClockTime", FieldType::Time, 0},
        {"BirdClockDateTime", FieldType::DateTime, 0}, {"BirdClockDate", FieldType::Date, 0},
        {"VarLimit", I, 0}, {"MarLimit", S, 1}, {"Group", S, 1}, {"OrgName", S, 30}, {"ClubPoint", I, 0},
        {"EndClockDateTime", FieldType::DateTime, 0}, {"ClubNom", S, 80}, {"DivNom", S, 80},
        {"FedNom", S, 80}, {"CombNom", S, 30}, {"StateNom", S, 30}, {"NationalNom", S, 30},
        {"WorldNom", S, 30},
    };
    // Only the primary index is unique, so birds may share a velocity or a club in the others.
    auto index = [](std::string name, std::string fields, bool primary, bool descending, bool noCase) {
        store::IndexDef ix;
        ix.name = std::move(name);
        ix.fields = std::move(fields);
        ix.primary = primary;
        ix.unique = primary;
        ix.descending = descending;
        ix.caseInsensitive = noCase;
        return ix;
    };
    def.indexes = {
        index("", "MemNo;Letters;Year;RingNo", true, false, false),
        index("Vel" + raceName, "Velocity", false, true, false),
        index("Mem" + raceName, "MemNo;Velocity", false, true, false),
        index("Spes" + raceName, "SpesPosition", false, false, true),
        index("Club" + raceName, "ClubName;Velocity", false, true, false),
    };
    return def;
}

// Row 45 gives member 1002, letters SA and ring 10000045.
RaceKey raceKey(std::int64_t row)
{
    static const char* const letters[] = {"ZA", "SA", "RSA", "NP"};
    // 20 birds per member; the ring number alone keeps keys unique.
    return {std::to_string(1000 + row / 20), letters[row % 4], "2026", std::to_string(10000000 + row)};
}

// Builds the texts once, so that fill() only picks one. A text is the field's name cut to its
// width less 2, plus a letter, so the letter survives the cut: ClubName gives ClubNameA to
// ClubNameZ, BirdColour (width 8) gives BirdCoA, and BirdSex (width 1) just A.
RaceRows::RaceRows(const store::TableDef& def) : m_fields(def.fields)
{
    for (const auto& f : m_fields) {
        std::array<std::string, 26> variants;
        if (f.type == store::FieldType::String) {
            const std::size_t width = std::min<std::size_t>(f.size, 24);
            for (int v = 0; v < 26; ++v) {
                std::string text = f.name.substr(0, width > 2 ? width - 2 : 0) + static_cast<char>('A' + v);
                variants[v] = text.substr(0, width);
            }
        }
        // Other types get 26 empty strings, which keeps m_texts in step with m_fields.
        m_texts.push_back(std::move(variants));
    }
}

// The row must not be negative, as the remainders index the texts. Mixing in the column makes
// fields of one row differ: row 300 has 2700 % 1000 = 700 in ClockVar, the ninth column.
void RaceRows::fill(std::int64_t row, std::vector<store::Value>& values) const
{
    values.resize(m_fields.size());
    const RaceKey key = raceKey(row);
    for (std::size_t f = 0; f < m_fields.size(); ++f) {
        const auto& field = m_fields[f];
        const std::int64_t k = static_cast<std::int64_t>(f) + 1;
        switch (field.type) {
        case store::FieldType::String:
            values[f] = m_texts[f][(row + k) % 26];
            break;
        case store::FieldType::Integer:
            values[f] = (row * k) % 1000;
            break;
        case store::FieldType::Float:
        case store::FieldType::Currency:
            values[f] = static_cast<double>(row % 1000) * 0.25 + static_cast<double>(k);
            break;
        case store::FieldType::Date:
            values[f] = 46088.0 + static_cast<double>(row % 3);
            break;
        case store::FieldType::Time:
            values[f] = static_cast<double>(row % 86400) / 86400.0;
            break;
        case store::FieldType::DateTime:
            values[f] = 46088.0 + static_cast<double>(row % 86400) / 86400.0;
            break;
        }
    }
    // The key and the columns after it replace what the loop wrote, so they must come last. Row 1
    // flies 979.19; a velocity comes back 50,000 rows later, so a smaller table has no ties.
    for (std::size_t i = 0; i < key.size(); ++i)
        values[i] = key[i];
    // Velocities spread over a race's range, with some ties.
    values[VelocityColumn] = 900.0 + static_cast<double>((row * 7919) % 50000) / 100.0;
    // Seven clubs only, ClubNameA to ClubNameG, so that each has many birds under the club index.
    values[ClubNameColumn] = m_texts[ClubNameColumn][row % 7];
    values[PositionColumn] = row + 1;
}

// Starts no transaction of its own: the caller decides how many rows make one unit.
void RaceRows::append(store::Table& table, std::int64_t row, std::vector<store::Value>& values) const
{
    fill(row, values);
    table.append();
    for (std::size_t f = 0; f < m_fields.size(); ++f)
        table.setValue(m_fields[f].name, values[f]);
    table.post();
}

const store::TableDef& benchRaceDef()
{
    static const store::TableDef def = raceDef(kRaceName);
    return def;
}

const RaceRows& benchRaceRows()
{
    static const RaceRows rows(benchRaceDef());
    return rows;
}

}
