// Add, Change, the move of a member's birds to another number and the orders of
// the bird register. Every check is made before the first write, so a refused Add
// or Change leaves every table as it was. Change acts on the selected bird, found
// again by its bookmark, and carries the new values into the settled races and
// the derived best-bird and league tables (BirdChangeCascade).
#pragma once
#include "store/table.h"

#include <optional>
#include <string>

namespace registers {

// A bird as the window's fields hold it, or as a register row stored it.
struct BirdDetail {
    std::string memNo, letters, year, ringNo, sex, colour;
    bool operator==(const BirdDetail&) const = default;
};

// The bird last clicked in the register: its row and the values it had then.
struct SelectedBird {
    store::Bookmark row;
    BirdDetail stored;
};

enum class BirdFault {
    None,
    RegisteredForMember,   // the member has this ring already
    RegisteredByOther,     // another member has this ring
    Incomplete,            // letters, year or ring number empty
    RingNotNumber,         // the ring number is not a whole number
    BadSex,                // a sex other than "C", "H" or empty
    UnknownMember,         // the member number is not in `MembersList1`
    NotSelected,           // Change with no bird picked in the register
    KeyTaken,              // Change: the new key is another row's in a table it reaches
};

struct BirdVerdict {
    BirdFault fault = BirdFault::None;
    std::string message;
    bool ok() const { return fault == BirdFault::None; }
};

inline constexpr const char* registeredForMemberText = "Bird already registered for Member/Flyer";
inline constexpr const char* incompleteText = "Entry was incomplete. No record added";
inline constexpr const char* badSexText = "Sex can only be C or H!";
inline constexpr const char* unknownMemberText =
    "Member/Flyer Code not in the Member/Flyer Register! Select the Member/Flyer from the list";
inline constexpr const char* birdNotSelectedText = "First pick the Bird in the Register!";
inline constexpr const char* memberCodeChangedText = "Member Code only changed in Bird Register";
// "Bird already registered by " + the holder's `MemberName`.
std::string registeredByText(const std::string& holderName);
// The number-conversion message: "'12a' is not a valid integer value".
std::string notWholeNumberText(const std::string& text);

// "C", "H" or empty.
bool sexAllowed(const std::string& sex);
// Figures only, at least one.
bool isWholeNumber(const std::string& text);
// The ring number after `ring` (a whole number), keeping its width: 0099 -> 0100,
// 00123 -> 00124, 9 -> 10, 0999 -> 1000. Any length; no overflow.
std::string nextRingNumber(const std::string& ring);

enum class BirdOrder {
    Member,   // the primary key: MemNo;RingNo;Letters;Year
    Ring,     // `Regbb`: RingNo;Letters;Year, without regard to case
};
inline constexpr const char* ringIndex = "Regbb";

class BirdRegister {
public:
    // `birds` is the window's open `BirdRegister`, `members` its open `MembersList1`;
    // the tables a change reaches are opened through the register's database.
    BirdRegister(store::Table& birds, store::Table& members);

    // Files the bird under the member number it carries, with that member's name.
    // On success `added` is the new row, and the register stands on it.
    BirdVerdict add(const BirdDetail& bird, SelectedBird* added);

    // Overwrites the selected bird's row and carries the change into the settled
    // races, `BestBird4` and the REDEV tables, all as one job unit. Refused, with nothing written, when no
    // bird is selected (or its row has gone), for a ring that is no whole number, a
    // bad sex, a member number not in the register, or a new key that another row
    // holds in any table the change reaches (the message names the table). On
    // success `changed` is the row with its new values.
    BirdVerdict change(const std::optional<SelectedBird>& selected, const BirdDetail& bird, SelectedBird* changed);

    // Every bird of member `from` goes to member `to`, `MemberName` and every other
    // table staying as they were; one unit, so a ring that `to` has already
    // (KeyViolation) leaves all of them where they were. An empty `to`, or one not in
    // the member register, is refused as Add and Change refuse it, nothing moved.
    // `moved` is the birds moved; the register is left in primary order.
    BirdVerdict changeMemberCode(const std::string& from, const std::string& to, int* moved = nullptr);

    void setOrder(BirdOrder order);
    // In primary order, on the first row at or after the leading key values.
    void goNearest(const std::string& memNo, const std::string& ringNo = {}, const std::string& letters = {});
    // In ring order, on the first row at or after `ring` on `RingNo` alone (text order).
    void findRing(const std::string& ring);

    // The current row's values; an empty detail when the register has no row.
    BirdDetail current() const;
    // `MemberName` of the current row; "" without one.
    std::string currentMemberName() const;
    // Deletes the current row; the row that becomes current is returned as the new
    // selection (none when the register is empty).
    std::optional<SelectedBird> deleteCurrent();

    // `MemberName` of the member, nothing when `MembersList1` has no such number.
    std::optional<std::string> memberName(const std::string& memNo);

private:
    BirdVerdict checkFields(const BirdDetail& bird) const;
    bool goToSelected(const std::optional<SelectedBird>& selected);

    store::Table& m_birds;
    store::Table& m_members;
};

}
