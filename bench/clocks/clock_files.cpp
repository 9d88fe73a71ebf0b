/*
 * Writes synthetic clock files as in-memory strings and supplies the race allocations and member
 * look-up that go with them. Each generator derives its fields from the bird's index, so the same
 * count yields the same bytes on every run and ring numbers stay distinct. The two line formats
 * place their fields with put() at fixed columns, while the XML one joins blocks; all three share
 * digits() and clockTime().
 */
#include "clock_files.h"

#include <cstdio>

namespace bench {

namespace {

// Text put at its column (from 1), blanks filling the gaps.
void put(std::string& line, std::size_t column, const std::string& text)
{
    // Grows the line only when the text would pass its end, then overwrites in place, so fields
    // may be put in any order. Columns must start at 1, since 0 would wrap around in the unsigned
    // subtraction.
    if (line.size() < column - 1 + text.size())
        line.resize(column - 1 + text.size(), ' ');
    line.replace(column - 1, text.size(), text);
}

std::string digits(int value, int width)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    return buffer;
}

std::string clockTime(int bird)
{
    // Birds arrive a second apart from 06:00:00 and start over after twelve hours, so the time
    // stays below 18:00:00. Bird 19999 gives 41599 seconds, written as 113319.
    const int seconds = 6 * 3600 + bird % (12 * 3600);
    return digits(seconds / 3600, 2) + digits(seconds / 60 % 60, 2) + digits(seconds % 60, 2);
}

constexpr int kFanciers = 100;

}

std::string tipes2File(int birds)
{
    std::string file;
    for (int i = 1; i <= 35; ++i)
        file += "Tipes header " + std::to_string(i) + "\r\n";
    for (int bird = 0; bird < birds; ++bird) {
        std::string line;
        put(line, 1, "ZA 05-" + digits(bird, 6));
        put(line, 16, "BB");
        put(line, 20, bird % 2 ? "c" : "w");
        put(line, 29, clockTime(bird));
        put(line, 35, "14");
        // Spreads the birds over five races, 01 to 05: bird 7 gives 03.
        put(line, 39, digits(1 + bird % 5, 2));
        file += line + "\r\n";
    }
    return file;
}

std::string benzingFile(int birds)
{
    std::string file = "BENZING RACE DATA\r\nFLIGHT NUMBER1\r\n";
    for (int bird = 0; bird < birds; ++bird) {
        std::string line;
        put(line, 1, "SA");
        put(line, 5, "05");
        put(line, 11, digits(bird, 7));
        put(line, 18, "C");
        put(line, 19, "260614");
        put(line, 25, clockTime(bird));
        put(line, 43, "BLU:");
        file += line + "\r\n";
    }
    return file;
}

std::string briconXmlFile(int birds)
{
    std::string file = "<?xml version=\"1.0\"?>\r\n<Export>\r\n";
    for (int f = 0; f < kFanciers; ++f)
        file += "  <Fancier>\r\n    <ID>F" + std::to_string(f) + "</ID>\r\n    <License>L" + std::to_string(f)
              + "</License>\r\n    <Name>Fancier " + std::to_string(f) + "</Name>\r\n  </Fancier>\r\n";
    for (int bird = 0; bird < birds; ++bird) {
        const std::string time = clockTime(bird);
        // The fanciers repeat every hundred birds: bird 250 belongs to F50, whose block stands
        // earlier in the file.
        file += "  <Pigeon>\r\n    <FancierID>F" + std::to_string(bird % kFanciers) + "</FancierID>\r\n"
              + "    <FedBand>ZA-05-" + digits(bird, 7) + "  HBB  </FedBand>\r\n"
              + "    <FlightID>RACE</FlightID>\r\n"
              + "    <Time>2026-06-14 " + time.substr(0, 2) + ":" + time.substr(2, 2) + ":" + time.substr(4, 2)
              + "</Time>\r\n    <Evaluation>1</Evaluation>\r\n  </Pigeon>\r\n";
    }
    return file + "</Export>\r\n";
}

const clocks::Allocations& benchAllocations()
{
    static const clocks::Allocations all = [] {
        clocks::Allocations a;
        for (const char* raceNo : {"1", "2", "3", "4", "5", "RACE"})
            a[raceNo] = {std::string("Race ") + raceNo, "17", "Jan Smit", "A", "Kestrels", 12};
        return a;
    }();
    return all;
}

clocks::MemberLookup benchMembers()
{
    return [](const std::string& memNo) -> std::optional<clocks::MemberInfo> {
        return clocks::MemberInfo{memNo, "Member " + memNo, "A", "Kestrels"};
    };
}

}
