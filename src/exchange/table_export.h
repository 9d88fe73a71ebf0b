// "Export Selected Files": the ticked table files of the organisation folder copied
// into a chosen folder, in a fixed order, each under its own name. The export never
// writes into the organisation's own folder.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace exchange {

// The boxes in copy order; box 5 (index 4) stands for the chosen race's file.
inline constexpr int kExportBoxes = 7;
inline constexpr int kRaceBox = 4;
struct ExportBox {
    const char* name;      // the check box's object name
    const char* caption;
    const char* file;      // nullptr for the race box
};
inline constexpr std::array<ExportBox, kExportBoxes> exportBoxes{{
    {"BasketCheckBox", "Birds Basket/Shipped Files", "BirdBasket.db"},
    {"MemberCheckBox", "Member Register", "MembersList1.db"},
    {"DistanceCheckBox", "Distance Records", "DistanceRecord.db"},
    {"PointCheckBox", "Race Distance Points/Race Stations", "DistPoint.db"},
    {"RaceCheckBox", "Specific Race Result Files", nullptr},
    {"BirdCheckBox", "Birds Registered", "BirdRegister.db"},
    {"ProgramCheckBox", "List of Program Races", "RaceMap1.db"},
}};

inline constexpr const char* noRaceText = "No Races was Selected to transfer!";
inline constexpr const char* exportDoneText = "Transfer of Files completed!";
inline constexpr const char* ownFolderText =
    "The files cannot be exported into the organisation's own folder. Please select another Directory";

struct ExportRequest {
    std::array<bool, kExportBoxes> ticked{};
    std::string race;            // the chosen race; "" when none was picked
    std::string sourceFolder;    // the organisation folder
    std::string targetFolder;
};

struct ExportOutcome {
    std::vector<std::string> messages;   // to be shown in this order
    bool completed = false;              // every ticked file went (the boxes are then unticked)
};

// Copies the ticked files in box order. Box 5 without a race, or with a race whose
// name cannot name a file, adds its message and the export goes on. The first
// file that cannot be read or written ends it with its message, the files before
// it staying copied; otherwise it ends with "Transfer of Files completed!" (also
// when nothing is ticked). A target folder that is the source folder is refused
// with nothing copied.
ExportOutcome exportTables(const ExportRequest& request);

}
