/*
 * Lists the race numbers standing in Tipes and Bricon files. foundRaceNumbers chooses by clock
 * code: listTipes goes through every file accepted for the breeder, listBricon through one fixed
 * file. Both split the bytes into lines, drop those that do not qualify and append the numbers to
 * the shared result in the order they are met.
 */
#include "clock_race_numbers.h"

#include "clock_interpretation.h"
#include "clock_lines.h"
#include "clock_reading.h"
#include "clock_sources.h"
#include "tipes_reader.h"

namespace clocks {

namespace {

void listTipes(const std::string& code, const std::string& breederNo, const std::string& baseFolder,
               RaceNumbersFound& found)
{
    const bool v1 = code == "Tipes1";
    // The last three characters of the name must equal the whole breeder number, so a number of
    // any other length matches no file. The size test keeps the position from wrapping below zero.
    const auto files = clockFiles(places::tipes, baseFolder, [&](const std::string& name) {
        return name.size() >= 3 && name.compare(name.size() - 3, 3, breederNo) == 0;
    });
    for (const ClockFile& file : files) {
        std::string why;
        const auto bytes = readClockFile(file.path, why);
        if (!bytes)
            continue;
        for (const ClockLine& line : splitLines(*bytes)) {
            const std::string_view t = line.text;
            if (line.number < 36 || unreadableLine(t) || columns(t, v1 ? 25 : 39, v1 ? 26 : 40) == "00")
                continue;
            const std::string_view field = columns(t, v1 ? 35 : 39, v1 ? 36 : 40);
            if (trimmed(field).empty())
                continue;
            // A lone "0" is listed as the empty number it reads as, as the
            // interpretation names it.
            const std::string number = tipesRaceNumber(field);
            // Only Tipes1 leaves out a number that reads as "0"; Tipes2 lists it.
            if (!(v1 && number == "0"))
                found.numbers.push_back(text(number));
        }
    }
}

void listBricon(const std::string& baseFolder, RaceNumbersFound& found)
{
    const auto file = fixedClockFile(places::briconText, baseFolder);
    std::string why;
    const auto bytes = file ? readClockFile(file->path, why) : std::nullopt;
    if (!bytes) {
        found.message = "Bricon.txt file was not found in C:\\Bricon";
        return;
    }
    for (const ClockLine& line : splitLines(*bytes)) {
        const std::string_view t = line.text;
        // The empty test must stay first, as front() is undefined on an empty view.
        if (t.empty() || t.front() != '3' || unreadableLine(t) || columns(t, 26, 27) == "00")
            continue;
        const std::string_view number = trimmed(columns(t, 23, 24));
        // Two columns are cut and trimmed, so " 5" is listed as "5" and "05" as it stands.
        if (!number.empty() && number.substr(0, 2) != "00")
            found.numbers.push_back(text(number));
    }
}

}

RaceNumbersFound foundRaceNumbers(const std::string& clockCode, const std::string& breederNo,
                                  const std::string& baseFolder)
{
    RaceNumbersFound found;
    if (clockCode == "Tipes1" || clockCode == "Tipes2") {
        // An empty number could match no file name, so the user gets a message, not an unexplained
        // empty list.
        if (breederNo.empty())
            found.message = noBreederMessage;
        else
            listTipes(clockCode, breederNo, baseFolder, found);
    } else if (clockCode == "Bricon") {
        listBricon(baseFolder, found);
    }
    return found;
}

}
