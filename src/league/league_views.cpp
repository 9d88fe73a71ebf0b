/*
 * Keeps the texts and counts of the league views in one constant table and finds an entry by enum
 * value or by code. References and pointers handed out lead into that table, so they stay valid
 * for the run and callers need not copy or free them.
 */
#include "league_views.h"

#include <array>

namespace league {

namespace {

// "Middel Distance" is the viewer's caption as users know it. The form keeps four
// middle performances although the Middle total counts three.
const std::array<LeagueViewInfo, 4> views{{
    {LeagueView::Short, "Short", "Short Distance", "RedevShortSum", "ShortSum", Category::Short,
     "Redev Inter Club League - Short Distance", 5, "Category A (100 - 400 km)", "Short Distance (5 Races)"},
    {LeagueView::Middle, "Mid", "Middel Distance", "RedevMiddleSum", "MidSum", Category::Middle,
     "Redev Inter Club League - Middle Distance", 4, "Category B (300 - 600 km)", "Middle Distance (4 Races)"},
    {LeagueView::Long, "Long", "Long Distance", "RedevLongSum", "LongSum", Category::Long,
     "Redev Inter Club League - Long Distance", 4, "Category C (500 + km)", "Long Distance (4 Races)"},
    {LeagueView::All, "All", "All Distances", allSumTable, allSumIndex, std::nullopt,
     "Redev Inter Club League - All Distances", 6, "Category D", "All Distances (2 Races per Category)"},
}};

}

// The enum value is the position, so a new view must take the same place in the table as in
// LeagueView.
const LeagueViewInfo& viewInfo(LeagueView view) { return views[static_cast<std::size_t>(view)]; }

const LeagueViewInfo* findView(std::string_view code)
{
    // Codes are compared exactly, letter case included: "Mid" is found, "mid" is not.
    for (const auto& info : views)
        if (code == info.code)
            return &info;
    return nullptr;
}

}
