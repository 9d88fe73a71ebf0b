/*
 * Turns the stored points rows of a scheme into a table that can be printed, in two rounds.
 * `buildPointsSheet` first has the columns worked out and the table made, then adds one row per
 * member or club with its season score. The table is reopened in score order, and `fillColumns`
 * looks up the stored row for each sheet row and race. The date order of `flownRaces` ties it
 * together: place k in the counted races is column `Points<k>`. `renumberFirstA` changes the
 * stored rows themselves, so it has to run before any score is added up.
 */
#include "points_sheet.h"

#include "calculation_run.h"
#include "store/errors.h"
#include "store/table.h"

#include <cmath>
#include <set>

namespace schemes {

namespace {

constexpr int subNameWidth = 15;

bool isInterClub(const SchemeRow& scheme)
{
    const auto kind = scheme.awardKind();
    return kind == Award::Inter1 || kind == Award::Inter2 || kind == Award::Inter3;
}

// Shortens without padding: a text already within the width comes back whole.
std::string cut(const std::string& text, std::size_t width)
{
    return text.substr(0, std::min(width, text.size()));
}

}

// With 3 columns the race fields are `Points0` to `Points2`. `real` sets the type of score, total
// and race columns together, so `putNumber` can ask the field itself which kind it takes.
store::TableDef pointsSheetLayout(int columns, bool real)
{
    const store::FieldType number = real ? store::FieldType::Float : store::FieldType::Integer;
    store::TableDef def;
    def.fields = {{"MemNo", store::FieldType::String, 10},
                  {"MemberName", store::FieldType::String, 35},
                  {"Points", number, 0},
                  {"Total", number, 0},
                  {"OrgName", store::FieldType::String, 30},
                  {"Position", store::FieldType::Integer, 0}};
    for (int k = 0; k < columns; ++k)
        def.fields.push_back({"Points" + std::to_string(k), number, 0});
    def.fields.push_back({"Leeg", store::FieldType::Integer, 0});
    def.indexes = {{"", "MemNo", true, true, false, "", false},
                   {"Pon3", "Points", false, false, true, "", false},
                   {"Pon4", "OrgName", false, false, true, "", false}};
    if (real)
        def.indexes.push_back({"Pon5", "Points", false, false, false, "", true});
    return def;
}

// The order of this list matters to the callers: the sheet numbers its columns by it, and the
// report finds the last six races by it.
std::vector<FlownRace> flownRaces(const std::string& database)
{
    store::Table map(database, "RaceMap1");
    map.setIndexName("DatDex");
    map.setFilter("Flown", std::string("Y"));
    map.open();
    std::vector<FlownRace> races;
    for (map.first(); !map.eof(); map.next())
        races.push_back({map.asString("RaceName"), map.asString("RaceType")});
    return races;
}

// An empty set means that the scheme has no list of its own, and callers then choose the races by
// other rules. Being a set, it holds a race listed twice only once.
std::set<std::string> listedRaces(const std::string& database, const std::string& schemeName)
{
    store::Table listed(database, "SchemeRaces");
    listed.setFilter("SchemeName", schemeName);
    listed.open();
    std::set<std::string> names;
    for (listed.first(); !listed.eof(); listed.next())
        names.insert(listed.asString("RaceName"));
    return names;
}

namespace {

// Which races take a column and of what kind the values are.
struct Layout {
    // `columns` can be one more than the size of `counted`; no race fills that extra column.
    std::vector<FlownRace> counted;
    int columns = 0;
    bool real = false;   // real values, and the lowest-first order "Pon5"
};

// Picks one of three rules: the scheme's list, the normal races for the full form, or all flown
// races for the plain form.
Layout layoutFor(const std::string& database, const SchemeRow& scheme, SheetForm form)
{
    const std::vector<FlownRace> flown = flownRaces(database);
    const std::set<std::string> listed = listedRaces(database, scheme.name);
    const bool saplo = form == SheetForm::Full && scheme.bird == "3";
    Layout layout;
    // The flown races are filtered by the list and not the other way round, which keeps date order
    // and leaves out listed races not yet flown. With 5 listed and 3 flown there are 3 counted
    // races and 4 columns.
    if (!listed.empty()) {
        for (const FlownRace& race : flown)
            if (listed.count(race.name))
                layout.counted.push_back(race);
        layout.columns = static_cast<int>(layout.counted.size()) + 1;
        layout.real = saplo;
    } else if (form == SheetForm::Full) {
        for (const FlownRace& race : flown)
            if (race.type == normalRaces)
                layout.counted.push_back(race);
        // The one case without the extra column. Values are real here even when the scheme is not
        // Saplo.
        layout.columns = static_cast<int>(layout.counted.size());
        layout.real = true;
    } else {
        layout.counted = flown;
        layout.columns = static_cast<int>(flown.size()) + 1;
    }
    return layout;
}

void createSheet(const std::string& database, const Layout& layout)
{
    store::Table sheet(database, pointsSheetTable);
    sheet.createTable(pointsSheetLayout(layout.columns, layout.real));
}

// Whole numbers go into an integer layout as integers.
void putNumber(store::Table& sheet, const std::string& field, double value)
{
    // `field` must be a column of the open sheet, because the index found goes straight into the
    // field list. Halves round away from zero, so 2.5 becomes 3 in an integer column.
    if (sheet.definition().fields[static_cast<std::size_t>(sheet.definition().fieldIndex(field))].type
        == store::FieldType::Float)
        sheet.setFloat(field, value);
    else
        sheet.setInteger(field, std::llround(value));
}

// The club on the points row wins; the member list is asked only when that is empty. A member not
// found there gets an empty club.
std::string memberClub(store::Table& members, const std::string& memNo, const std::string& rowClub)
{
    if (!rowClub.empty())
        return rowClub;
    if (members.findKey({memNo}))
        return members.asString("OrgName");
    return {};
}

// One sheet row per member from its rows on "SomDex".
void accumulateMembers(const std::string& database, const SchemeRow& scheme, bool saplo, store::Table& sheet)
{
    store::Table rows(database, pointsTable);
    rows.setIndexName("SomDex");
    rows.setFilter("SchemeName", resultSchemeName(scheme.name));
    rows.open();
    store::Table members(database, "MembersList1");
    members.open();
    rows.first();
    // The inner loop moves the cursor on to the next member, so the outer loop has no step of its
    // own. It relies on the index keeping a member's rows together: `MemNo` is the sheet's key,
    // and a second group would mean a second row for it.
    while (!rows.eof()) {
        const std::string memNo = rows.asString("MemNo");
        std::string name, club;
        double points = 0;
        int rated = 0;
        for (; !rows.eof() && rows.asString("MemNo") == memNo; rows.next()) {
            // Overwritten on each row, so the member's last row on the index decides name and
            // club.
            name = rows.asString("MemberName");
            club = memberClub(members, memNo, rows.asString("OrgName"));
            // Saplo averages ratings above 0 and divides by the number of those rows only. Ratings
            // 1000, 1001, 1001 and 0 give 3002 / 3, stored as 1000.667.
            if (!saplo) {
                points += static_cast<double>(rows.asInteger("Points"));
            } else if (rows.asFloat("UniRates") > 0) {
                points += rows.asFloat("UniRates");
                ++rated;
            }
        }
        sheet.append();
        sheet.setString("MemNo", memNo);
        sheet.setString("MemberName", cut(name, sheetNameWidth));
        sheet.setString("OrgName", cut(club, sheetClubWidth));
        if (!saplo) {
            putNumber(sheet, "Points", points);
            // Starts at 0 because `fillColumns` adds each race's points to it. The Saplo total
            // below is final, as the Saplo columns leave it alone.
            putNumber(sheet, "Total", 0);
        } else if (rated > 0) {
            // A member without a rating above 0 has no average: empty, listed last.
            const double average = std::round(points / rated * 1000.0) / 1000.0;
            sheet.setFloat("Points", average);
            sheet.setFloat("Total", average);
        }
        sheet.post();
    }
}

// One sheet row per club from its rows on "RClubDex". The key is the club's first
// two characters and the row's running number, unique in the sheet.
void accumulateClubs(const std::string& database, const SchemeRow& scheme, store::Table& sheet)
{
    store::Table rows(database, pointsTable);
    rows.setIndexName("RClubDex");
    rows.setFilter("SchemeName", resultSchemeName(scheme.name));
    rows.open();
    int number = 0;
    rows.first();
    while (!rows.eof()) {
        const std::string club = rows.asString("OrgName");
        double points = 0;
        for (; !rows.eof() && rows.asString("OrgName") == club; rows.next())
            points += static_cast<double>(rows.asInteger("Points"));
        sheet.append();
        sheet.setString("MemNo", cut(club, 2) + std::to_string(++number));
        // Stored without the shortening used for members, since `fillColumns` uses this text as a
        // key to find the club's rows.
        sheet.setString("OrgName", club);
        putNumber(sheet, "Points", points);
        putNumber(sheet, "Total", 0);
        sheet.post();
    }
}

// The sheet's rows in report order; rows without a score (a Saplo member without
// an average) after the others.
std::vector<store::Bookmark> sheetOrder(store::Table& sheet)
{
    // The bookmarks fix the order once, under the index the sheet is open on, so each later pass
    // over the columns visits the rows in the same order.
    std::vector<store::Bookmark> order, unscored;
    for (sheet.first(); !sheet.eof(); sheet.next())
        (sheet.isNull("Points") ? unscored : order).push_back(sheet.bookmark());
    order.insert(order.end(), unscored.begin(), unscored.end());
    return order;
}

// Goes race by race and, within a race, over all sheet rows. A row without a stored result for the
// race keeps that column empty.
void fillColumns(const std::string& database, const SchemeRow& scheme, const Layout& layout, SheetForm form,
                 store::Table& sheet, PointsSheet& result)
{
    const bool club = isInterClub(scheme);
    const bool saploColumns = form == SheetForm::Full && scheme.bird == "3" && !club;
    const std::string resultName = resultSchemeName(scheme.name);
    store::Table rows(database, pointsTable);
    rows.setIndexName(club ? "PClubDex" : "");
    rows.open();
    const std::vector<store::Bookmark> order = sheetOrder(sheet);
    for (std::size_t k = 0; k < layout.counted.size(); ++k) {
        const FlownRace& race = layout.counted[k];
        // On the full club sheet a listed race that is not a normal one still has its column, but
        // no values are looked up for it.
        const bool takesValues = !club || form == SheetForm::Plain || race.type == normalRaces;
        const std::string column = "Points" + std::to_string(k);
        // Restarts for each race. The order does not change, so each pass writes the same
        // positions again.
        std::int64_t position = 0;
        for (const store::Bookmark& mark : order) {
            sheet.gotoBookmark(mark);
            sheet.edit();
            sheet.setInteger("Position", ++position);
            const bool found =
                takesValues
                && (club ? rows.findKey({sheet.asString("OrgName"), race.name, resultName,
                                         cut(sheet.asString("OrgName"), subNameWidth)})
                         : rows.findKey({sheet.asString("MemNo"), race.name, resultName, std::string()}));
            if (found) {
                // k only rises, so the highest column with a stored row remains, even if its
                // points are 0. With finds in columns 0, 1 and 4 it ends as "4"; the plain form
                // leaves the default.
                if (form == SheetForm::Full)
                    result.lastColumn = std::to_string(k);
                if (saploColumns) {
                    sheet.setFloat(column, rows.asFloat("UniRates"));
                } else {
                    const auto points = static_cast<double>(rows.asInteger("Points"));
                    putNumber(sheet, column, points);
                    putNumber(sheet, "Total", sheet.asFloat("Total") + points);
                }
            }
            sheet.post();
        }
    }
}

void build(const std::string& database, const SchemeRow& scheme, SheetForm form, PointsSheet& result)
{
    const bool saplo = form == SheetForm::Full && scheme.bird == "3";
    // The new points are stored, so this has to come before the rows are added up below. The plain
    // form does not renumber and takes the points as they stand.
    if (form == SheetForm::Full && scheme.pointBasis == "FirstA")
        renumberFirstA(database, scheme);
    const Layout layout = layoutFor(database, scheme, form);
    createSheet(database, layout);
    for (const FlownRace& race : layout.counted)
        result.races.push_back(race.name);
    result.columns = layout.columns;
    result.realValues = layout.real;
    result.saplo = saplo;

    store::Table sheet(database, pointsSheetTable);
    sheet.open();
    store::Transaction unit(sheet);
    if (isInterClub(scheme))
        accumulateClubs(database, scheme, sheet);
    else
        accumulateMembers(database, scheme, saplo, sheet);
    // The rows are added first and the sheet is then reopened on its score index, because
    // `fillColumns` takes positions from that order. "Pon5" is there whenever `saplo` is set,
    // since `layoutFor` then chooses the real layout.
    sheet.close();
    sheet.setIndexName(saplo ? "Pon5" : "Pon3");
    sheet.open();
    fillColumns(database, scheme, layout, form, sheet, result);
    unit.commit();
}

}

// Only a place count of 1 or more is used as it is; 0 or a negative one falls through to counting
// members.
std::int64_t firstAPlaces(const std::string& database, const SchemeRow& scheme)
{
    if (scheme.places >= 1)
        return scheme.places;
    if (scheme.member == "SelectS") {
        store::Table listed(database, "SchemeMembers");
        listed.setFilter("SchemeName", scheme.name);
        listed.open();
        return listed.recordCount();
    }
    store::Table members(database, "MembersList1");
    members.open();
    return members.recordCount();
}

void renumberFirstA(const std::string& database, const SchemeRow& scheme)
{
    const std::int64_t places = firstAPlaces(database, scheme);
    store::Table rows(database, pointsTable);
    rows.setIndexName("UniDex4");
    rows.setFilter("SchemeName", resultSchemeName(scheme.name));
    rows.open();
    store::Transaction unit(rows);
    std::string race;
    std::int64_t points = 0;
    // Relies on the index keeping a race's rows together, as a change of name starts again at N.
    // With N = 2 and four rows in a race they get 2, 1, 0 and 0.
    for (rows.first(); !rows.eof(); rows.next()) {
        const std::string name = rows.asString("RaceName");
        if (name != race) {
            race = name;
            points = places;
        } else {
            points = std::max<std::int64_t>(points - 1, 0);
        }
        rows.edit();
        rows.setInteger("Points", points);
        rows.post();
    }
    unit.commit();
}

PointsSheet buildPointsSheet(const std::string& database, const SchemeRow& scheme, SheetForm form)
{
    PointsSheet result;
    // Any standard exception leaves as an `EngineError` with the scheme's name in front of its
    // text, so callers cannot tell the first type apart.
    try {
        build(database, scheme, form, result);
    } catch (const std::exception& error) {
        throw store::EngineError(scheme.name + ": " + error.what());
    }
    return result;
}

}
