/*
 * Sorts a scheme into the panel or sheet that handles it, runs the count panel and fills the
 * export request. runCountPanel relies on schemeResultKind for the first split and then on the
 * scheme's bird to choose between averages and best birds. The page kind it returns tells which
 * build took place.
 */
#include "scheme_result_choice.h"

#include "whole_number_field.h"

namespace schemes {

bool isBestBirdKind(const std::string& bird)
{
    for (const char* kind : {"Best", "BestOld", "BestYear", "Best2Old", "BestBaby", "BestCock", "BestHen"})
        if (bird == kind)
            return true;
    return false;
}

SchemeResultKind schemeResultKind(const SchemeRow& scheme)
{
    // The tests run from name to bird to award and the first match wins: a "Best" scheme whose
    // award is "Team" is a Count, not a Categories.
    if (scheme.name == crpuAwardsName || scheme.name == uprAwardsName)
        return SchemeResultKind::Awards;
    if (isBestBirdKind(scheme.bird) || scheme.bird == "Best1")
        return SchemeResultKind::Count;
    if (scheme.award == "Team" || scheme.award == "Loft")
        return SchemeResultKind::Categories;
    if (scheme.award == "Ace")
        return SchemeResultKind::AceCategories;
    return SchemeResultKind::PointsSheet;
}

std::variant<CountRun, std::string> runCountPanel(const std::string& database, const SchemeRow& scheme,
                                                  const std::string& countText, BestBirdSource source)
{
    CountRun run;
    // Decided before the count text is read, so unreadable text cannot stop the plain rebuild.
    if (schemeResultKind(scheme) != SchemeResultKind::Count) {
        run.sheet = buildPointsSheet(database, scheme, SheetForm::Plain);
        run.page = results::SchemePageKind::Points;
        return run;
    }
    const auto count = readWholeNumber(countText);
    if (const auto* message = std::get_if<std::string>(&count))
        return *message;
    // The text has to convert for averages too, although only the best-bird list uses the number.
    if (scheme.bird == "Best1") {
        buildAverageList(database, scheme);
        run.page = results::SchemePageKind::BirdAverage;
    } else {
        buildBestBirdList(database, scheme, std::get<std::int64_t>(count), source);
        run.page = results::SchemePageKind::BestBirds;
    }
    return run;
}

results::SchemePageRequest schemePageRequest(results::SchemePageKind kind, const SchemeRow& scheme,
                                             const std::string& lastColumn)
{
    results::SchemePageRequest request;
    request.kind = kind;
    request.baseName = scheme.name;
    request.selectedRacesOnly = scheme.race == "Selected";
    request.pointsColumns = lastColumn;
    request.title = scheme.name;
    return request;
}

}
