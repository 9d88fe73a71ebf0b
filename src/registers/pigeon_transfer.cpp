/*
 * Copies one member's run of birds from the register into the PideXX table. Table, fancier number,
 * fields and key are checked first; then each bird is converted to a row of eight texts, looked up
 * by key and appended if absent. The texts, the field names and the key order share one numbering,
 * so a position means the same field in all three. Counts and skipped birds gather in the outcome,
 * which later words its own messages.
 */
#include "pigeon_transfer.h"

#include "bird_register.h"
#include "platform/paths.h"
#include "store/errors.h"
#include "store/text_format.h"

#include <array>

namespace registers {

namespace {

// The order matters: rows are filled by position, the four key fields must stay in front, and
// `FancierNumber` must stay last because the append loop leaves it out.
const std::array<const char*, 8> pigeonFields{"CountryCode", "YearX", "ClubCode", "Number",
                                              "Sex",         "Colour", "Device", "FancierNumber"};
constexpr std::size_t keyFields = 4;   // the first four of pigeonFields

// Takes the prefix off once, and only in the same letter case; other text comes back whole.
std::string dropPrefix(const std::string& text, const char* prefix)
{
    const std::string p = prefix;
    return text.compare(0, p.size(), p) == 0 ? text.substr(p.size()) : text;
}

// The values of one bird by field name, in the order of pigeonFields.
using PigeonRow = std::array<std::string, 8>;

// The order of the four key fields in the table's primary key.
std::array<std::size_t, keyFields> keyOrder(const store::Table& pigeons)
{
    const store::IndexDef* key = pigeons.definition().primaryKey();
    const auto fields = key ? store::splitFieldList(key->fields) : std::vector<std::string>{};
    // Position in the key to position in pigeonFields: a key on
    // `YearX`;`CountryCode`;`ClubCode`;`Number` gives 1, 0, 2, 3. Key fields after the fourth are
    // not looked at.
    std::array<std::size_t, keyFields> order{};
    for (std::size_t at = 0; at < keyFields; ++at) {
        // keyFields is one past the last valid position and so stands for "no match"; a missing
        // key or one with too few fields ends in the same error.
        std::size_t which = keyFields;
        if (at < fields.size())
            for (std::size_t f = 0; f < keyFields; ++f)
                if (platform::sameNoCase(fields[at], pigeonFields[f]))
                    which = f;
        if (which == keyFields)
            throw store::EngineError("Index on CountryCode;YearX;ClubCode;Number not found.\nTable: "
                                     + pigeons.filePath());
        order[at] = which;
    }
    return order;
}

// Run before any append, so a table lacking a field is refused whole and not partway through a
// member's birds.
void checkFields(const store::Table& pigeons)
{
    for (const char* field : pigeonFields)
        if (!pigeons.hasField(field))
            throw store::EngineError(std::string("Field '") + field + "' not found.\nTable: " + pigeons.filePath());
}

std::string ringText(const store::Table& birds)
{
    return birds.asString("Letters") + " " + birds.asString("Year") + " " + birds.asString("RingNo");
}

}

std::string pideFolder(const std::string& baseFolder) { return platform::fixedPath(pideFolderPath, baseFolder); }

std::string pideClubCode(const std::string& letters)
{
    // "SA" goes first, so SAZAK loses both prefixes, while ZASAK loses only "ZA" and gives SAK.
    const std::string code = dropPrefix(dropPrefix(letters, "SA"), "ZA");
    return code.empty() ? "ZA" : code;
}

std::optional<std::string> pideYear(const std::string& year)
{
    if (year.size() == 2)
        return year;
    if (year.size() == 4)
        return year.substr(2);
    return std::nullopt;
}

// A refusal is the only text returned. Otherwise the count always comes last, even as "0 Birds
// passed to PideXX".
std::vector<std::string> PigeonTransfer::messages() const
{
    switch (result) {
    case Result::Missing:
        return {pideMissingText};
    case Result::BadFancierNumber:
        return {notWholeNumberText(fancierNumber)};
    case Result::Done:
        break;
    }
    std::vector<std::string> texts;
    if (!skipped.empty()) {
        std::string list;
        for (const auto& bird : skipped)
            list += (list.empty() ? "" : ", ") + bird;
        texts.push_back("Not passed to PideXX, their Year has neither 2 nor 4 characters: " + list);
    }
    std::string done = std::to_string(passed) + " Birds passed to PideXX";
    if (present > 0)
        done += ", " + std::to_string(present) + " were there already";
    texts.push_back(done);
    return texts;
}

PigeonTransfer transferToPide(store::Table& birds, const std::string& folder, const std::string& fancierNumber)
{
    PigeonTransfer outcome;
    store::Table pigeons(folder, pigeonsTable);
    if (!pigeons.exists()) {
        outcome.result = PigeonTransfer::Result::Missing;
        return outcome;
    }
    // Parsed before the table is opened; the number is then the same for every bird of the run.
    const auto fancier = store::parseInteger(fancierNumber);
    if (!fancier) {
        outcome.result = PigeonTransfer::Result::BadFancierNumber;
        outcome.fancierNumber = fancierNumber;
        return outcome;
    }
    pigeons.open();
    checkFields(pigeons);
    const auto order = keyOrder(pigeons);
    pigeons.setIndexName("");
    // An empty register is no fault: the result stays Done with both counts at 0.
    if (!birds.hasRow())
        return outcome;

    const store::Bookmark start = birds.bookmark();
    const std::string memNo = birds.asString("MemNo");
    store::Transaction unit(pigeons);
    // Ends at the first bird of another member, so the register's order must keep a member's birds
    // together. A start in the middle of the run leaves out the birds before it.
    for (; !birds.eof() && birds.asString("MemNo") == memNo; birds.next()) {
        const auto yearX = pideYear(birds.asString("Year"));
        if (!yearX) {
            outcome.skipped.push_back(ringText(birds));
            continue;
        }
        const PigeonRow row{"ZA",
                            *yearX,
                            pideClubCode(birds.asString("Letters")),
                            birds.asString("RingNo"),
                            birds.asString("Sex") == "C" ? "1" : "0",
                            birds.asString("Colour"),
                            "benzing",
                            std::to_string(*fancier)};
        // findKey takes its values in the order of the table's own key, hence the detour through
        // `order`.
        std::vector<store::Value> key;
        for (const std::size_t f : order)
            key.emplace_back(row[f]);
        // Looked up before each append because different letters can come to one key: SAK and ZAK
        // both give K, so with equal year and ring number they are the same bird here.
        if (pigeons.findKey(key)) {
            ++outcome.present;
            continue;
        }
        pigeons.append();
        // Stops before the last field, `FancierNumber`, which is written below as an integer and
        // not as text.
        for (std::size_t f = 0; f + 1 < pigeonFields.size(); ++f)
            pigeons.setString(pigeonFields[f], row[f]);
        pigeons.setInteger("FancierNumber", *fancier);
        pigeons.post();
        ++outcome.passed;
    }
    unit.commit();
    birds.gotoBookmark(start);
    return outcome;
}

}
