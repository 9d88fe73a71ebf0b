// What a selected file is, by its name alone: the upper-cased bare name picks a
// register import of either edition; every other file is a race file of the
// chosen race, of this edition (".db") or of the earlier one (".dbf").
#pragma once
#include <string>

namespace exchange {

enum class ImportKind {
    Members,            // MembersList1 (and "MEMBERSLIST.DB")
    RaceProgramme,      // RaceMap1 (and "RACEMAP.DB")
    Stations,           // DistPoint
    Distances,          // DistanceRecord
    Birds,              // BirdRegister
    EarlierMembers,     // "NAAMLYS.DBF"
    EarlierStations,    // "WEDAF.DBF"
    EarlierDistances,   // "AFSTANDE.DBF"
    RaceFile,           // any other ".db"
    EarlierRaceFile,    // any other file: a race file of the earlier edition
};

// The file's name without its folder, upper-cased; a trailing separator is
// passed over, "\" counts as one as well as "/".
std::string bareName(const std::string& path);

ImportKind importKind(const std::string& bareName);

bool isEarlierEdition(ImportKind kind);   // read through the dBASE alias
bool isRegisterImport(ImportKind kind);

}
