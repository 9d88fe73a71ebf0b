// The first-bird scheme board, in place of the board: each taken member's fastest
// bird once, numbered 1, 2, ... by velocity, whatever the places. A member whose
// fastest row is failed-to-ring-out is left off (the club's failed section lists
// him); one whose birds have no velocity prints at the foot with velocity 0.
#pragma once
#include "scheme_selection.h"
#include "store/append_rows.h"

#include <string>
#include <vector>

namespace results {

class SortBuffer;

// Members of "SelectS" are those `SchemeMembers` lists under the choice's scheme;
// any other member selection takes every member. The rows come in board order.
std::vector<store::FieldValues> firstBirdBoard(const std::string& database, const std::string& raceName,
                                               const SchemeChoice& choice, SortBuffer& buffer);

}
