// The four league tables the viewer shows, one per distance category and one over
// all distances, with every text and count that differs between them. The viewer
// keeps the one shown as its code ("Short", "Mid", "Long", "All"); the prints read
// that code.
#pragma once
#include "league_tables.h"

#include <optional>
#include <string_view>

namespace league {

enum class LeagueView { Short, Middle, Long, All };

struct LeagueViewInfo {
    LeagueView view;
    const char* code;              // the viewer's hidden category code
    const char* title;             // the viewer's caption of the table shown
    const char* sumTable;
    const char* sumIndex;          // league order
    std::optional<Category> category;   // none for All Distances
    const char* summaryTitle;      // title of the bird summary print
    int nominated;                 // performances kept on the nomination form
    const char* categoryCaption;   // nomination form
    const char* racesCaption;      // nomination form
};

const LeagueViewInfo& viewInfo(LeagueView view);
// nullptr for a code that is none of the four.
const LeagueViewInfo* findView(std::string_view code);

}
