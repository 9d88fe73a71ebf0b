// A member as typed into the member register window, checked field by field
// before any row is written, and written into or read from a `MembersList1` row.
#pragma once
#include "coordinates.h"
#include "store/table.h"

#include <array>
#include <string>

namespace registers {

struct MemberDraft {
    std::string memNo;
    std::string orgName;   // the member's club (its federation at a combine)
    std::string firstName, lastName, group;
    std::array<std::string, 4> address;
    std::string postalZipCode;
    std::array<std::string, 6> coordinates;   // in the order of CoordinateField
    std::string homeTelephone, workTelephone, cellTelephone, idNo, clock;
};

// `MemberName`: first name, one blank, last name; the last name alone when the
// first name is empty or blank.
std::string memberNameOf(const std::string& firstName, const std::string& lastName);

enum class MemberFault {
    None,
    NoCode,       // an empty "Member Code": refused without a message
    CodeTaken,    // another member has the code
    NoLastName,   // the row would go at the register's next opening
    NoClub,       // above club level: no club chosen for a new member
    Coordinate,   // a co-ordinate that is no number or out of range
    NotPicked,    // Change or Delete with no member picked in this showing
    KeyTaken,     // Change: the new number would take a key another row holds in a table it reaches
};

struct MemberVerdict {
    MemberFault fault = MemberFault::None;
    CoordinateField field = CoordinateField::LatDegrees;   // the field refused, with Coordinate
    std::string message;   // the text to show; empty for NoCode
    bool ok() const { return fault == MemberFault::None; }
};

inline constexpr const char* lastNameMissingText = "The Member Last Name MUST be entered!";
inline constexpr const char* clubMissingText = "Select the Club of the Member from the list first!";
inline constexpr const char* notPickedText = "First pick the Member in the Register!";
// "New Member Code allready exists in the name of " + the holder's name + " First Delete this record".
std::string codeTakenText(const std::string& holderName);

// The checks that need no table: code, last name, the club when `clubRequired`,
// then the six co-ordinates. `read` gets the co-ordinates when all pass.
MemberVerdict checkDraft(const MemberDraft& draft, bool clubRequired, Coordinates* read);

// Writes every field the window keeps into the row being edited or appended:
// `MemberName` composed, co-ordinates as read (an empty field as 0). `Club` and
// `Union` are left as they are. Texts are cut to the field widths by the store.
void writeMember(store::Table& members, const MemberDraft& draft, const Coordinates& at);

// The current row as the window shows it: numbers in their plain decimal form.
MemberDraft readMember(const store::Table& members);

// The co-ordinate texts as the window shows them once saved: an empty field reads "0".
std::array<std::string, 6> zeroEmptyCoordinates(std::array<std::string, 6> typed);

}
