#include "yearbook_result_document.h"

#include "results/result_text.h"
#include "store/write_failures.h"
#include "store/errors.h"
#include "store/table.h"
#include "store/text_format.h"

#include <QString>

namespace results {

namespace {

constexpr const char* fontName = "Times New Roman";
constexpr int bodySize = 10, titleSize = 14, raceSize = 12;
// Points; the position column is narrow, the flyer's name wide.
const std::vector<int> columnWidths = {30, 150, 120, 90};

std::string dateText(const store::Table& table, const std::string& field)
{
    return table.isNull(field) ? std::string() : store::formatDate(table.asDateTime(field));
}

// Fills `Wordgrid` with the race's birds from cursor B (FOldPos: fastest first,
// across every club of the level), leaving B on the first row past the race.
// Returns the race's distance from B's first row, or `distance` when B has none.
double fillWordgrid(store::Table& byVelocity, store::Table& wordgrid, const std::string& levelName,
                    const std::string& level, const std::string& raceName, double distance)
{
    wordgrid.emptyTable();
    if (!byVelocity.findKey({level, raceName}))
        return distance;
    // One write to disk per race, not one per bird.
    store::Transaction unit(wordgrid);
    distance = byVelocity.asFloat("Distance");
    for (; !byVelocity.eof() && byVelocity.asString(levelName) == level &&
           byVelocity.asString("RaceName") == raceName;
         byVelocity.next()) {
        wordgrid.append();
        wordgrid.setValue("Position", byVelocity.value("Position"));
        wordgrid.setString("Flyer", byVelocity.asString("Flyer"));
        wordgrid.setString("BandNo", byVelocity.asString("BandNo"));
        wordgrid.setString("Velocity", store::formatFixed(byVelocity.asFloat("Velocity"), 2));
        wordgrid.post();
    }
    unit.commit();
    return distance;
}

// The column titles are Wordgrid's field names, its rows in the order appended.
platform::DocxTable raceTable(store::Table& wordgrid)
{
    platform::DocxTable table;
    table.columnWidths = columnWidths;
    std::vector<std::string> titles;
    for (const auto& field : wordgrid.definition().fields)
        titles.push_back(field.name);
    table.rows.push_back(titles);
    for (wordgrid.first(); !wordgrid.eof(); wordgrid.next()) {
        std::vector<std::string> cells;
        for (const auto& title : titles)
            cells.push_back(wordgrid.asString(title));
        table.rows.push_back(std::move(cells));
    }
    return table;
}

}

platform::DocxDocument yearbookResultDocument(const YearbookPlace& place)
{
    const std::string levelName = race::levelField(place.level, "Name");
    store::Table wordgrid(place.organisation, "Wordgrid");
    wordgrid.open();
    store::Table byRace(place.organisation, "OldBirdResult");
    byRace.setIndexName("FOldP");
    byRace.open();
    store::Table byVelocity(place.organisation, "OldBirdResult");
    byVelocity.setIndexName("FOldPos");
    byVelocity.open();

    platform::DocxDocument document;
    document.fontName = fontName;
    document.pointSize = bodySize;
    byRace.first();
    const std::string title = byRace.eof() ? std::string() : byRace.asString(levelName);
    // The title follows an empty paragraph, both in the title's size.
    document.blocks.push_back(platform::DocxParagraph{"", titleSize, true, {}});
    document.blocks.push_back(platform::DocxParagraph{title, titleSize, true, {}});

    while (!byRace.eof()) {
        const std::string level = byRace.asString(levelName);
        const std::string raceName = byRace.asString("RaceName");
        const std::string raceDate = dateText(byRace, "RaceDate");
        const std::string lofts = std::to_string(byRace.asInteger("LoftNo"));
        const std::string birds = std::to_string(byRace.asInteger("BirdNo"));
        const double distance =
            fillWordgrid(byVelocity, wordgrid, levelName, level, raceName, byRace.asFloat("Distance"));

        document.blocks.push_back(platform::DocxParagraph{
            upperText(raceName), raceSize, true,
            {{"    " + store::formatFloat(distance) + " Km" + "   " + raceDate, false}}});
        document.blocks.push_back(
            platform::DocxParagraph{"Lofts: " + lofts + "    " + "Birds: " + birds, raceSize, false, {}});
        document.blocks.push_back(raceTable(wordgrid));

        while (!byRace.eof() && byRace.asString(levelName) == level && byRace.asString("RaceName") == raceName &&
               dateText(byRace, "RaceDate") == raceDate)
            byRace.next();
    }
    return document;
}

ResultDocumentOutcome writeYearbookResultDocument(const YearbookPlace& place, const std::string& path)
{
    try {
        const platform::DocxDocument document = yearbookResultDocument(place);
        if (const std::error_code ec = platform::writeDocx(path, document))
            return {false, store::fileCreateFailure(path, ec)};
        // Only a written document consumes the imported rows.
        store::Table results(place.organisation, "OldBirdResult");
        results.emptyTable();
        return {true, ""};
    } catch (const store::EngineError& error) {
        return {false, error.what()};
    }
}

}
