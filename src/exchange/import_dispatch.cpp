/*
 * Sorts a file into a kind of import by name alone. bareName strips the folder and upper-cases the
 * rest, importKind looks that up and falls back on the ending. The comparison is exact, so
 * importKind needs a name already upper-cased.
 */
#include "import_dispatch.h"
#include "platform/ascii_case.h"

#include <QString>

#include <array>
#include <utility>

namespace exchange {

namespace {

// Checked in this order; the first name that matches decides.
constexpr std::array<std::pair<const char*, ImportKind>, 10> registerFiles{{
    {"MEMBERSLIST.DB", ImportKind::Members},
    {"RACEMAP.DB", ImportKind::RaceProgramme},
    {"MEMBERSLIST1.DB", ImportKind::Members},
    {"DISTPOINT.DB", ImportKind::Stations},
    {"RACEMAP1.DB", ImportKind::RaceProgramme},
    {"DISTANCERECORD.DB", ImportKind::Distances},
    {"BIRDREGISTER.DB", ImportKind::Birds},
    {"NAAMLYS.DBF", ImportKind::EarlierMembers},
    {"WEDAF.DBF", ImportKind::EarlierStations},
    {"AFSTANDE.DBF", ImportKind::EarlierDistances},
}};

bool endsWith(const std::string& text, const std::string& end)
{
    // The size test comes first, as the subtraction would wrap round for a shorter text.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}

std::string bareName(const std::string& path)
{
    // "data\racemap.db\" becomes "RACEMAP.DB"; a path of separators alone becomes empty.
    std::string name = path;
    while (!name.empty() && (name.back() == '/' || name.back() == '\\'))
        name.pop_back();
    const auto cut = name.find_last_of("/\\");
    if (cut != std::string::npos)
        name = name.substr(cut + 1);
    return platform::asciiUppered(name);
}

ImportKind importKind(const std::string& bare)
{
    for (const auto& [name, kind] : registerFiles)
        if (bare == name)
            return kind;
    // "RACE7.DBF" does not end in ".DB" and so counts as an earlier race file, as does an empty
    // name.
    return endsWith(bare, ".DB") ? ImportKind::RaceFile : ImportKind::EarlierRaceFile;
}

bool isEarlierEdition(ImportKind kind)
{
    return kind == ImportKind::EarlierMembers || kind == ImportKind::EarlierStations
        || kind == ImportKind::EarlierDistances || kind == ImportKind::EarlierRaceFile;
}

// A kind added later counts as a register import unless it is excluded here.
bool isRegisterImport(ImportKind kind) { return kind != ImportKind::RaceFile && kind != ImportKind::EarlierRaceFile; }

}
