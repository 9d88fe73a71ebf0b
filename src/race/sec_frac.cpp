/*
 * Chooses the field that holds a row's Sec Frac by whether the file has `SecFrac`. Reading,
 * writing and filling all follow that choice, and carrySecFracOver bridges the two layouts when a
 * row is copied from the older to the newer.
 */
#include "sec_frac.h"

#include "store/table.h"

namespace race {

namespace {

constexpr const char* kOldPlace = "NationalNom";

bool oldSecFrac(const std::string& text)
{
    // "05" passes; "5", "07" and "0512" do not and count as national text.
    return text.size() == 2 && text[0] == '0' && text[1] >= '0' && text[1] <= '6';
}

const char* placeIn(const store::Table& raceFile)
{
    return hasSecFracField(raceFile) ? kSecFracField : kOldPlace;
}

}

std::string normalisedSecFrac(const std::string& typed)
{
    // A typed "3" stays "3" and lowers no velocity, since secFracDeduction() wants two characters.
    if (typed.empty() || typed == "0")
        return "00";
    return typed;
}

bool hasSecFracField(const store::Table& raceFile)
{
    return raceFile.hasField(kSecFracField);
}

std::string readSecFrac(const store::Table& raceFile)
{
    if (hasSecFracField(raceFile))
        return raceFile.asString(kSecFracField);
    const std::string stored = raceFile.asString(kOldPlace);
    return oldSecFrac(stored) ? stored : std::string();
}

void writeSecFrac(store::Table& raceFile, const std::string& secFrac)
{
    raceFile.setString(placeIn(raceFile), secFrac);
}

bool fillEmptySecFrac(store::Table& raceFile)
{
    const char* field = placeIn(raceFile);
    // This tests the stored text and not readSecFrac(), which also gives "" for a national string
    // and would let "00" overwrite it.
    if (!raceFile.asString(field).empty())
        return false;
    raceFile.setString(field, "00");
    return true;
}

void carrySecFracOver(const store::Table& from, store::Table& to)
{
    if (hasSecFracField(from) || !hasSecFracField(to))
        return;
    const std::string secFrac = readSecFrac(from);
    if (secFrac.empty())
        return;
    to.setString(kSecFracField, secFrac);
    // The copy by field name may have brought the Sec Frac here as well. Any other text is a
    // national string and stays.
    if (to.asString(kOldPlace) == secFrac)
        to.setString(kOldPlace, "");
}

}
