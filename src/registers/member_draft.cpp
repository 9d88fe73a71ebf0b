/*
 * Turns the texts typed for a member into a verdict and then into a table row, and a row back into
 * texts. The check also parses: the co-ordinates it hands back are the ones the write takes, so
 * the check has to come first. Appending or editing the row beforehand and posting it afterwards
 * are left to the caller.
 */
#include "member_draft.h"

#include "point_fields.h"
#include "typed_text.h"

namespace registers {

std::string memberNameOf(const std::string& firstName, const std::string& lastName)
{
    // "John" and "Smith" give "John Smith"; a first name of blanks gives "Smith". Blanks inside or
    // around a name that has other characters are kept.
    return onlySpacesAndTabs(firstName) ? lastName : firstName + " " + lastName;
}

std::string codeTakenText(const std::string& holderName)
{
    return "New Member Code allready exists in the name of " + holderName + " First Delete this record";
}

// Stops at the first fault, so a draft with several shows one at a time. `read` may be null, and
// on a fault it is left untouched.
MemberVerdict checkDraft(const MemberDraft& draft, bool clubRequired, Coordinates* read)
{
    if (onlySpacesAndTabs(draft.memNo))
        return {MemberFault::NoCode, {}, {}};
    if (onlySpacesAndTabs(draft.lastName))
        return {MemberFault::NoLastName, {}, lastNameMissingText};
    if (clubRequired && onlySpacesAndTabs(draft.orgName))
        return {MemberFault::NoClub, {}, clubMissingText};
    const CoordinateReading reading = readCoordinates(draft.coordinates);
    if (!reading.coordinates)
        return {MemberFault::Coordinate, reading.field, reading.message};
    if (read)
        *read = *reading.coordinates;
    return {};
}

void writeMember(store::Table& members, const MemberDraft& draft, const Coordinates& at)
{
    members.setString("MemNo", draft.memNo);
    members.setString("OrgName", draft.orgName);
    members.setString("MemberFirstName", draft.firstName);
    members.setString("MemberLastName", draft.lastName);
    // Composed from the names as typed, before the store cuts them, so the stored name can hold
    // more of a long last name than `MemberLastName` does.
    members.setString("MemberName", memberNameOf(draft.firstName, draft.lastName));
    members.setString("Group", draft.group);
    // Fields are numbered from 1: address[0] goes to `Address1`, address[3] to `Address4`.
    // readMember counts the same way, so both loops must change together.
    for (std::size_t i = 0; i < draft.address.size(); ++i)
        members.setString("Address" + std::to_string(i + 1), draft.address[i]);
    members.setString("PostalZipCode", draft.postalZipCode);
    writePoint(members, loftFields, at);
    members.setString("HomeTelephone", draft.homeTelephone);
    members.setString("WorkTelephone", draft.workTelephone);
    members.setString("CellTelephone", draft.cellTelephone);
    members.setString("IDNo", draft.idNo);
    members.setString("Clock", draft.clock);
}

MemberDraft readMember(const store::Table& members)
{
    MemberDraft d;
    d.memNo = members.asString("MemNo");
    d.orgName = members.asString("OrgName");
    d.firstName = members.asString("MemberFirstName");
    d.lastName = members.asString("MemberLastName");
    d.group = members.asString("Group");
    for (std::size_t i = 0; i < d.address.size(); ++i)
        d.address[i] = members.asString("Address" + std::to_string(i + 1));
    d.postalZipCode = members.asString("PostalZipCode");
    d.coordinates = pointTexts(members, loftFields);
    d.homeTelephone = members.asString("HomeTelephone");
    d.workTelephone = members.asString("WorkTelephone");
    d.cellTelephone = members.asString("CellTelephone");
    d.idNo = members.asString("IDNo");
    d.clock = members.asString("Clock");
    return d;
}

// Filled-in texts come back exactly as typed, so "012" stays "012".
std::array<std::string, 6> zeroEmptyCoordinates(std::array<std::string, 6> typed)
{
    for (auto& text : typed)
        if (onlySpacesAndTabs(text))
            text = "0";
    return typed;
}

}
