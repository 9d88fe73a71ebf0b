/*
 * Positions the member register for the text typed in a find field, and keeps the short list to
 * one row per name. Both work through the table's cursor: a search leaves it on the row found, and
 * the short list reads the row its key search hit.
 */
#include "member_picker.h"

#include "register_tables.h"

namespace registers {

bool findMember(store::Table& members, MemberOrder order, const std::string& text)
{
    const std::string index = order == MemberOrder::LastName ? lastNameIndex : "";
    // The order is set before the search because findNearest compares the text with the fields of
    // the current index.
    if (members.indexName() != index)
        members.setIndexName(index);
    if (text.empty()) {
        members.first();
        return members.hasRow();
    }
    return members.findNearest({text});
}

ShortListOutcome addToShortList(store::Table& shortList, const std::string& memNo, const std::string& memberName)
{
    // The key is the name alone, so the number on the row found tells the two refusals apart: with
    // 12 listed, adding 12 gives Listed and adding 15 under the same name gives Namesake.
    if (shortList.findKey({memberName})) {
        const std::string listed = shortList.asString("MemNo");
        if (listed == memNo)
            return {ShortListResult::Listed, "Member " + memNo + " " + memberName + " is already on the list"};
        return {ShortListResult::Namesake, "Member " + memNo + " is not added: Member " + listed
                                               + " of the same name " + memberName + " is on the list already"};
    }
    shortList.append();
    shortList.setString("MemberName", memberName);
    shortList.setString("MemNo", memNo);
    shortList.post();
    return {};
}

std::string clubPickerHeading(race::Level level)
{
    return level == race::Level::Combine ? "Select Fed/Union from List" : "Select Club from List";
}

}
