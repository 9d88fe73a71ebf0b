// Add, Change and Delete of the member register. Every check is made before the
// first write, so a refused Add or Change leaves every table as it was. Change and
// Delete act on the member picked in the window's showing, found again by its
// bookmark however the register's cursor moved since, and only while the row
// there still has the number it had.
#pragma once
#include "member_draft.h"
#include "race/level.h"
#include "store/table.h"

#include <optional>
#include <string>

namespace registers {

// The member the window works on: its row and the number and name it had when it
// was picked or last saved (the labels `Label21` and `Label8`).
struct PickedMember {
    store::Bookmark row;
    std::string memNo;
    std::string memberName;
};

class MemberRegister {
public:
    // `members` is the window's open `MembersList1`; every other table is reached
    // through its database. Above club level a new member needs a club.
    MemberRegister(store::Table& members, race::Level level);

    // Appends the member and gives it a distance row for every race station, as
    // one job unit: after an error or a kill the member stands with all its rows
    // or not at all. On success `added` names the new row, and `members` stands on it.
    MemberVerdict add(const MemberDraft& draft, PickedMember* added);

    // Overwrites the picked member's row from the draft. A new number or name is
    // carried into the settled race files, `BirdRegister`, `DistanceRecord`,
    // `MainPointsRecord1` and `SchemeMembers` (MemberChangeCascade). A number
    // another member has is refused with Add's message. On success `saved` holds
    // the row with its new number and name.
    MemberVerdict change(const std::optional<PickedMember>& picked, const MemberDraft& draft, PickedMember* saved);

    // Deletes the picked member's row and its rows elsewhere (MemberDeleteCascade)
    // as one job unit; the race files keep theirs. `removed` gets the number and
    // name deleted.
    MemberVerdict remove(const std::optional<PickedMember>& picked, PickedMember* removed);

private:
    // The picked row, or the NotPicked verdict when it is gone or none was picked.
    MemberVerdict goToPicked(const std::optional<PickedMember>& picked);
    // The name of the member other than `self` that holds the code; nothing when none does.
    std::optional<std::string> holderOf(const std::string& memNo, const store::Bookmark& self);

    store::Table& m_members;
    race::Level m_level;
};

}
