#include "race_extraction.h"

#include "catalogue/catalogue_entry.h"
#include "catalogue/race_file.h"
#include "platform/paths.h"
#include "store/column_walk.h"
#include "store/engine.h"
#include "store/file_placing.h"
#include "store/errors.h"
#include "store/index_rename.h"
#include "store/table.h"

#include <functional>
#include <string_view>

namespace results {

namespace {

// The fields a filter reads and its test on them, a field named by its place in the list.
struct Keep {
    std::vector<std::string> fields;
    std::function<bool(const store::ColumnWalk&)> test;
};

bool endsWithDb(const std::string& name)
{
    return name.size() > 3 && platform::sameNoCase(name.substr(name.size() - 3), ".db");
}

std::string raceName(const std::string& fileName)
{
    return fileName.substr(0, fileName.size() - 3);
}

std::optional<std::string> sourceProblem(const ExtractionSource& source)
{
    if (source.fileName.empty())
        return "Select the race file to filter first.";
    if (!endsWithDb(source.fileName))
        return "\"" + source.fileName + "\" is not a race file.";
    store::Table probe(source.folder, raceName(source.fileName));
    if (!probe.exists())
        return "The race file \"" + source.fileName + "\" is not there.";
    return std::nullopt;
}

// A copy must not take the place of the folder's own tables or of a race in its
// programme: filtering would throw away that race's birds.
std::optional<std::string> copyNameProblem(const std::string& folder, const std::string& copy)
{
    const std::string table = raceName(copy);
    for (const auto& entry : catalogue::tableCatalogue())
        if (platform::sameNoCase(entry.name(), table))
            return "\"" + copy + "\" would replace the table " + entry.name() + ". Nothing was copied.";
    store::Table programme(folder, "RaceMap1");
    if (!programme.exists())
        return std::nullopt;
    programme.open();
    for (programme.first(); !programme.eof(); programme.next())
        if (platform::sameNoCase(programme.asString("RaceName"), table))
            return "\"" + copy + "\" would replace the race " + programme.asString("RaceName")
                + " of the race programme. Nothing was copied.";
    return std::nullopt;
}

// A race file is known by its fields, whatever its age (the last, `SecFrac`,
// came later) and whatever its file is called now.
bool isRaceFile(const store::TableDef& def)
{
    const store::TableDef want = catalogue::raceFileDef("", race::Level::Club);
    for (const auto& field : want.fields)
        if (field.name != "SecFrac" && def.fieldIndex(field.name) < 0)
            return false;
    return true;
}

// The copy's orders named after the copy. They are found by their fields: a
// file saved under another name keeps the index names of the race it was made for.
std::vector<store::IndexRename> indexRenames(const store::TableDef& def, const std::string& race,
                                             const std::string& copyRace)
{
    const auto a = catalogue::raceIndexesOf(def, race), b = catalogue::raceIndexNames(copyRace);
    std::vector<store::IndexRename> renames;
    for (const auto& [from, to] : {std::pair{&a.velocity, &b.velocity}, std::pair{&a.member, &b.member},
                                   std::pair{&a.special, &b.special}, std::pair{&a.club, &b.club}})
        if (!from->empty() && *from != *to)
            renames.push_back({*from, *to});
    return renames;
}

// Where the copy of that name goes.
std::string copyPath(const ExtractionSource& source, const std::string& copy)
{
    return store::Table(source.folder, raceName(copy)).filePath();
}

// Copies the source aside, filters it in one unit, names its orders after the
// copy and puts it in place: a failure at any point leaves no copy behind, and
// an earlier copy of the same name stays until the new one is whole.
std::optional<std::string> makeCopy(const ExtractionSource& source, const std::string& copy, const Keep& keep)
{
    const std::string race = raceName(source.fileName), copyRace = raceName(copy);
    const std::string aside = "Extracting~" + copyRace;
    const std::string from = store::Table(source.folder, race).filePath();
    const std::string asidePath = store::Table(source.folder, aside).filePath();
    const std::string target = copyPath(source, copy);
    try {
        store::copyTableFileAside(from, asidePath);
        std::vector<store::IndexRename> renames;
        {
            store::Table t(source.folder, aside);
            t.open();
            if (!isRaceFile(t.definition())) {
                t.close();
                store::deleteTableFile(asidePath, false);
                return "\"" + source.fileName + "\" is not a race file. Nothing was copied.";
            }
            store::Transaction unit(t);
            // Reads only what the filter tests: a race row has sixty-odd fields.
            store::ColumnWalk walk(source.folder, aside, "", keep.fields);
            for (walk.first(); !walk.eof(); walk.next())
                if (!keep.test(walk))
                    walk.remove();
            unit.commit();
            renames = indexRenames(t.definition(), race, copyRace);
        }
        store::renameIndexes(asidePath, renames);
        store::replaceTableFile(asidePath, target);
    } catch (const store::EngineError&) {
        store::deleteTableFile(asidePath, false);
        throw;
    }
    return std::nullopt;
}

ExtractionOutcome run(const ExtractionSource& source, const std::vector<std::pair<std::string, Keep>>& copies)
{
    ExtractionOutcome out;
    if ((out.problem = sourceProblem(source)))
        return out;
    for (const auto& [name, keep] : copies)
        if ((out.problem = copyNameProblem(source.folder, name)))
            return out;
    // Every copy's place is asked before the first is written: none or all are made.
    for (const auto& [name, keep] : copies)
        store::refusePlacing(copyPath(source, name));
    for (const auto& [name, keep] : copies) {
        if ((out.problem = makeCopy(source, name, keep)))
            return out;
        out.copies.push_back(name);
    }
    return out;
}

}

std::optional<std::string> extractionTextProblem(const std::string& what, const std::string& text)
{
    if (text.empty())
        return "Type the " + what + " to extract first.";
    constexpr std::string_view refused = "\\/:*?\"<>|.;()";
    for (unsigned char ch : text)
        if (ch < 0x20 || ch == 0x7f || refused.find(static_cast<char>(ch)) != std::string_view::npos)
            return "The " + what + " \"" + text
                + "\" goes into a file name and may not hold \\ / : * ? \" < > | . ; ( ) or control characters.";
    return std::nullopt;
}

std::string extractionCopyName(const std::string& fileName, const std::string& suffix)
{
    return raceName(fileName) + " " + suffix + ".db";
}

ExtractionOutcome extractYear(const ExtractionSource& source, const std::string& year, const std::string& shortYear)
{
    if (auto problem = extractionTextProblem("bird year", year))
        return {{}, problem};
    return run(source, {{extractionCopyName(source.fileName, year), {{"Year"}, [&](const store::ColumnWalk& w) {
                             const std::string y = w.asString(0);
                             return y == shortYear || y == year;
                         }}}});
}

ExtractionOutcome extractGroupCodes(const ExtractionSource& source, const std::vector<std::string>& codes)
{
    std::vector<std::pair<std::string, Keep>> copies;
    for (const auto& code : codes) {
        if (code.empty())
            continue;
        if (auto problem = extractionTextProblem("group code", code))
            return {{}, problem};
        copies.emplace_back(extractionCopyName(source.fileName, "G" + code),
                            Keep{{"Group"}, [code](const store::ColumnWalk& w) { return w.asString(0) == code; }});
    }
    if (copies.empty())
        return {};
    return run(source, copies);
}

ExtractionOutcome extractNomination(const ExtractionSource& source, const std::string& nomination)
{
    if (auto problem = extractionTextProblem("nomination", nomination))
        return {{}, problem};
    return run(source, {{extractionCopyName(source.fileName, nomination),
                         {{"ClubNom", "DivNom", "FedNom", "CombNom"}, [&](const store::ColumnWalk& w) {
                              const std::string joined = w.asString(0) + w.asString(1) + w.asString(2) + w.asString(3);
                              return joined.find(nomination) != std::string::npos;
                          }}}});
}

}
