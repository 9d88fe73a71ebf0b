#include "yearbook_imports.h"

#include "catalogue/race_file.h"
#include "race/failed_to_ring_out.h"
#include "results/result_text.h"
#include "store/errors.h"
#include "store/foreign_table.h"
#include "store/table.h"
#include "store/text_format.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace results {

namespace {

std::string trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

YearbookImportOutcome refused(std::string message) { return {false, std::move(message), 0, 0}; }

// The first field the import reads that the file lacks, named with the file.
std::optional<std::string> missingField(const store::Table& source, const std::string& path,
                                        const std::vector<std::string>& fields)
{
    for (const auto& field : fields)
        if (!source.hasField(field))
            return "Field '" + field + "' not found in " + upperText(fileName(path));
    return std::nullopt;
}

// Walks the open source from its first row, one transaction on `target`: every
// row is written or none. `row` returns true when it wrote the row, false when it
// passed it over; an engine error in it ends the import naming the row.
YearbookImportOutcome walkInOneUnit(store::Table& source, store::Table& target, const std::string& path,
                                    const std::function<bool()>& row)
{
    YearbookImportOutcome outcome;
    store::Transaction unit(target);
    int number = 0;
    for (source.first(); !source.eof(); source.next()) {
        ++number;
        try {
            (row() ? outcome.added : outcome.passed) += 1;
        } catch (const store::EngineError& error) {
            if (target.state() != store::Table::State::Browse)
                target.cancel();
            return refused("Row " + std::to_string(number) + " of " + upperText(fileName(path)) +
                           " does not fit: " + error.what());
        }
    }
    unit.commit();
    outcome.imported = true;
    outcome.message = fileImportedText;
    return outcome;
}

// A row whose key is present already is passed over. A search before the append
// is not enough: a key cut to its fields' widths can match a row it missed.
bool postedUnlessPresent(store::Table& target)
{
    try {
        target.post();
        return true;
    } catch (const store::KeyViolation&) {
        target.cancel();
        return false;
    }
}

// Runs an import with the file's private copy open in `source`; a file that
// cannot be read as a table is told, nothing written.
YearbookImportOutcome withSource(const std::string& path,
                                 const std::function<YearbookImportOutcome(store::Table& source)>& run)
{
    if (path.empty())
        return refused("No file chosen to import");
    store::Table source;
    store::ForeignCopy copy;
    try {
        copy.open(source, path);
        return run(source);
    } catch (const store::EngineError& error) {
        return refused(error.what());
    }
}

// The member's address on one line: the lines given, each after a blank, and
// always the postal code last. An empty first line leaves the text's leading blank.
std::string addressText(const store::Table& member)
{
    std::string text = member.asString("Address1");
    for (const char* line : {"Address2", "Address3", "Address4"})
        if (const std::string value = member.asString(line); !value.empty())
            text += " " + value;
    return text + " " + member.asString("PostalZipCode");
}

}

YearbookImportOutcome importAddresses(const YearbookPlace& place, const std::string& sourcePath)
{
    return withSource(sourcePath, [&](store::Table& member) {
        if (auto missing = missingField(member, sourcePath,
                                        {"MemNo", "OrgName", "MemberName", "MemberFirstName", "MemberLastName",
                                         "Address1", "Address2", "Address3", "Address4", "PostalZipCode",
                                         "HomeTelephone"}))
            return refused(*missing);
        store::Table addresses(place.organisation, "AddressRegister");
        addresses.open();
        return walkInOneUnit(member, addresses, sourcePath, [&] {
            const std::string address = addressText(member);
            if (addresses.findKey({member.asString("MemberLastName"), member.asString("MemberFirstName"), address}))
                return false;
            addresses.append();
            addresses.setString("Surname", member.asString("MemberLastName"));
            addresses.setString("FirstName", member.asString("MemberFirstName"));
            addresses.setString("Telephone", member.asString("HomeTelephone"));
            addresses.setString("Address", address);
            addresses.setString("MemberName", member.asString("MemberName"));
            addresses.setString("MemNo", member.asString("MemNo"));
            addresses.setString("ClubName", member.asString("OrgName"));
            return postedUnlessPresent(addresses);
        });
    });
}

YearbookImportOutcome importLostAndFound(const YearbookPlace& place, const std::string& sourcePath)
{
    return withSource(sourcePath, [&](store::Table& bird) {
        if (auto missing = missingField(bird, sourcePath, {"MemNo", "RingNo", "Letters", "Year", "MemberName"}))
            return refused(*missing);
        store::Table addresses(place.organisation, "AddressRegister");
        addresses.setIndexName("AdDex");
        addresses.open();
        store::Table rings(place.organisation, "LostFoundRegister");
        rings.open();
        return walkInOneUnit(bird, rings, sourcePath, [&] {
            if (rings.findKey({bird.asString("RingNo"), bird.asString("Letters"), bird.asString("Year")}))
                return false;
            rings.append();
            rings.setString("RingNo", bird.asString("RingNo"));
            rings.setString("Letters", bird.asString("Letters"));
            rings.setString("Year", bird.asString("Year"));
            rings.setString("MemberName", bird.asString("MemberName"));
            // A flyer without an address entry keeps an empty club, address and telephone.
            if (addresses.findKey({bird.asString("MemberName"), bird.asString("MemNo")})) {
                rings.setString("MemAddress", addresses.asString("Address"));
                rings.setString("MemTelephone", addresses.asString("Telephone"));
                rings.setString("ClubName", addresses.asString("ClubName"));
            }
            return postedUnlessPresent(rings);
        });
    });
}

YearbookImportOutcome importResults(const YearbookPlace& place, const std::string& sourcePath,
                                    const std::string& limitText)
{
    const auto limit = store::parseInteger(limitText);
    if (!limit)
        return refused("'" + limitText + "' is not a valid integer value");
    const std::string name = upperText(fileName(sourcePath));
    const std::string raceName = name.size() > 3 ? name.substr(0, name.size() - 3) : std::string();
    return withSource(sourcePath, [&](store::Table& race) {
        const std::string members = race::levelField(place.level, "Members");
        const std::string birds = race::levelField(place.level, "Pigeons");
        const std::string position = race::levelField(place.level, "Position");
        if (auto missing = missingField(race, sourcePath,
                                        {"ClubName", "DivName", "FedName", "CombName", "Distance", "ReleaseDate",
                                         members, birds, position, "MemberName", "Year", "Letters", "RingNo",
                                         "Velocity"}))
            return refused(*missing);
        // Found by its fields: a file renamed since it was made keeps its old index names.
        const std::string order = catalogue::raceIndexesOf(race.definition(), raceName).velocity;
        if (order.empty())
            return refused(name + " has no index on its velocities (Vel" + raceName + ")");
        race.setIndexName(order);
        store::Table results(place.organisation, "OldBirdResult");
        results.open();
        return walkInOneUnit(race, results, sourcePath, [&] {
            // A member who failed to ring out takes no place, whatever his empty
            // position reads as; a bird at position 0 is within any limit.
            if (race::isFailedToRingOut(race.asString("Letters")) || race.asInteger(position) > *limit)
                return false;
            const std::string band =
                trimmed(race.asString("Year")) + trimmed(race.asString("Letters")) + trimmed(race.asString("RingNo"));
            results.append();
            results.setString("Clubname", race.asString("ClubName"));
            results.setString("RaceName", raceName);
            results.setString("Divname", race.asString("DivName"));
            results.setString("Fedname", race.asString("FedName"));
            results.setString("Combname", race.asString("CombName"));
            results.setValue("Distance", race.value("Distance"));
            results.setValue("RaceDate", race.value("ReleaseDate"));
            results.setValue("LoftNo", race.value(members));
            results.setValue("BirdNo", race.value(birds));
            results.setValue("Position", race.value(position));
            results.setString("Flyer", race.asString("MemberName"));
            results.setString("BandNo", band);
            results.setValue("Velocity", race.value("Velocity"));
            return postedUnlessPresent(results);
        });
    });
}

YearbookImportOutcome clearYearbookResults(const YearbookPlace& place)
{
    try {
        store::Table results(place.organisation, "OldBirdResult");
        results.emptyTable();
        return {true, "", 0, 0};
    } catch (const store::EngineError& error) {
        return refused(error.what());
    }
}

}
