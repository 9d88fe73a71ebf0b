// What the scheme results window does with a picked scheme, and the count
// panel's run: plain decisions and builds the window's handlers call.
#pragma once
#include "points_sheet.h"
#include "ranked_lists.h"
#include "results/scheme_pages.h"
#include "scheme_register.h"

#include <array>
#include <optional>
#include <string>
#include <variant>

namespace schemes {

// The award panel ("CRPU Awards", "UPR Awards"), the count panel (best-bird and
// average schemes), the category panel ("Team", "Loft"), the ace panel ("Ace"),
// or the points sheet built at once.
enum class SchemeResultKind { Awards, Count, Categories, AceCategories, PointsSheet };

SchemeResultKind schemeResultKind(const SchemeRow& scheme);
// `Bird` names one of the best-bird kinds.
bool isBestBirdKind(const std::string& bird);

// An award button: its object name, caption, the award table's title it hands
// on and whether the award is a bird's or a loft's.
struct AwardButton {
    const char* object;
    const char* caption;
    const char* kind;   // "Bird" or "Loft"
    bool crpuOnly;      // the UPR tables have no yearling and no young middle distance
};

inline constexpr std::array<AwardButton, 20> awardButtons = {{
    {"BitBtn4", "Old Bird Short", "Bird", false},       {"BitBtn5", "Old Bird Mid", "Bird", false},
    {"BitBtn6", "Old Bird Long", "Bird", false},        {"BitBtn14", "Old Bird All", "Bird", false},
    {"BitBtn7", "Yearling Bird Short", "Bird", true},   {"BitBtn8", "Yearling Bird Mid", "Bird", true},
    {"BitBtn9", "Yearling Bird Long", "Bird", true},    {"BitBtn15", "Yearling Bird All", "Bird", true},
    {"BitBtn10", "Young Bird Short", "Bird", false},    {"BitBtn11", "Young Bird Mid", "Bird", true},
    {"BitBtn12", "Young Bird Long", "Bird", false},     {"BitBtn13", "Young Bird All", "Bird", false},
    {"BitBtn17", "Old Loft Short", "Loft", false},      {"BitBtn18", "Old Loft Mid", "Loft", false},
    {"BitBtn19", "Old Loft Long", "Loft", false},       {"BitBtn20", "Old Loft All", "Loft", false},
    {"BitBtn21", "Young Loft Short", "Loft", false},    {"BitBtn22", "Young Loft Mid", "Loft", true},
    {"BitBtn23", "Young Loft Long", "Loft", false},     {"BitBtn24", "Young Loft All", "Loft", false},
}};

// A category item: its object name, caption and the category it picks.
struct CategoryItem {
    const char* object;
    const char* caption;
    const char* category;
};

inline constexpr std::array<CategoryItem, 4> teamLoftItems = {{
    {"Label4", "Young Bird - Same Year", "Young Bird"},
    {"Label5", "Old Bird Middle Distance", "Old Bird Middle Distance"},
    {"Label6", "Old Bird Long Distance", "Old Bird Long Distance"},
    {"Label7", "Old Bird Any Distance", "Old Bird Any Distance"},
}};

inline constexpr std::array<CategoryItem, 7> aceItems = {{
    {"Label11", "Young Bird", "Young Bird"},
    {"Label12", "Old Bird Any Distance", "Old Bird Any Distance"},
    {"Label13", "Yearling Any Distance", "Yearling Any Distance"},
    {"Label14", "Old Bird Middle Distance", "Old Bird Middle Distance"},
    {"Label15", "Yearling Middle Distance", "Yearling Middle Distance"},
    {"Label16", "Old Bird Long Distance", "Old Bird Long Distance"},
    {"Label17", "Old Bird Marathon", "Old Bird Marathon"},
}};

// What a count-panel run built: the page kind the export would write and, for
// the plain rebuild, the sheet.
struct CountRun {
    results::SchemePageKind page = results::SchemePageKind::None;
    std::optional<PointsSheet> sheet;
};

// The count panel's buttons on the scheme current in the grid: best birds or
// averages after `countText` is read as a whole number (else its conversion
// message and nothing built), any other scheme the plain rebuild.
std::variant<CountRun, std::string> runCountPanel(const std::string& database, const SchemeRow& scheme,
                                                  const std::string& countText, BestBirdSource source);

// The export's request for a scheme page: the scheme's name as file and title,
// its own races only when it lists them, `lastColumn` from the points report.
results::SchemePageRequest schemePageRequest(results::SchemePageKind kind, const SchemeRow& scheme,
                                             const std::string& lastColumn);

}
