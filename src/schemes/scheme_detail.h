// The detail view of a scheme: its choices in words and its lists, copied into
// `SchemeDetailTemp` for the grid.
#pragma once
#include <string>
#include <vector>

namespace schemes {

enum class DetailList { None, Races, Members, Birds };

struct SchemeDetail {
    std::string title;       // the scheme's name
    std::string race, member, bird, pointBasis;   // the labels' texts
    bool races = false, members = false, birds = false;   // the list buttons enabled
    DetailList shown = DetailList::None;           // the list in the grid
};

// `PointBasis` in words; any other value as stored.
std::string pointBasisWords(const std::string& pointBasis);

// Reads the scheme and fills `SchemeDetailTemp` with each of its lists it has,
// races, then members, then birds, one after the other; `shown` is the last of them.
SchemeDetail schemeDetail(const std::string& database, const std::string& name);

// `SchemeDetailTemp` emptied and filled with one list of the scheme.
void showDetailList(const std::string& database, const std::string& name, DetailList list);

// The grid's columns for a list.
std::vector<std::string> detailColumns(DetailList list);

}
