/*
 * Reads the nomination fields of one race-file row, splits them into entries, shortens each entry
 * and joins the results into one text cut to the column width.
 */
#include "nomination_abbreviation.h"

#include "race/nomination_string.h"
#include "store/table.h"

#include <QString>

namespace results {

namespace {

QString shortForm(const QString& entry, bool twoPoolCharacters)
{
    // Prefixes are tested with case. Up to four characters of the amount stay: "PP12345" gives
    // "P1234".
    if (entry.startsWith(QLatin1String("PP")))
        return QLatin1Char('P') + entry.mid(2, 4);
    if (entry.startsWith(QLatin1String("NP")))
        return entry.mid(2, twoPoolCharacters ? 2 : 1);
    return entry.left(2);
}

}

std::string nominationAbbreviation(const std::vector<std::string>& nominationStrings, bool twoPoolCharacters)
{
    QString text;
    for (const std::string& field : nominationStrings)
        for (const race::NominationEntry& entry : race::splitNominationString(field, 1))
            text += shortForm(QString::fromStdString(entry.name), twoPoolCharacters) + QLatin1Char(' ');
    // The cut counts the blanks and may fall inside an entry: three times "PP100" makes "P100 P100
    // P100 ", of which "P100 P100 P1" stays.
    return text.left(nominationColumnWidth).toStdString();
}

std::vector<std::string> abbreviatedNominationFields(race::Level level)
{
    if (level == race::Level::Club)
        return {"ClubNom", "DivNom", "FedNom", "CombNom"};
    return {race::levelField(level, "Nom")};
}

std::string rowNominationAbbreviation(const store::Table& raceFile, race::Level level)
{
    std::vector<std::string> strings;
    for (const std::string& field : abbreviatedNominationFields(level))
        strings.push_back(raceFile.asString(field));
    return nominationAbbreviation(strings, level == race::Level::Club);
}

}
