/*
 * Supplies the fixed cell layout of the member register and copies one member's birds or distances
 * into a scratch table for printing. Both copies empty their list first, find the member's first
 * row by key, and walk on until the number changes, so they rely on a member's rows standing
 * together.
 */
#include "register_prints.h"

#include "store/table.h"

namespace results {

const std::vector<std::string>& memberRegisterCaptions()
{
    static const std::vector<std::string> captions = {"MemNo",          "Member/Flyer Name", "Address",
                                                      "Home Telephone", "Work Telephone",    "Cell Phone"};
    return captions;
}

const std::vector<RegisterCell>& memberRegisterCells()
{
    // Line and column count from 0: {3, 2} puts the fourth address line and the postal code on the
    // last of the four lines, under "Address".
    static const std::vector<RegisterCell> cells = {
        {0, 0, {"MemNo"}},         {0, 1, {"MemberName"}},    {0, 2, {"Address1"}},
        {0, 3, {"HomeTelephone"}}, {0, 4, {"WorkTelephone"}}, {0, 5, {"CellTelephone"}},
        {1, 0, {"OrgName"}},       {1, 2, {"Address2"}},      {2, 2, {"Address3"}},
        {3, 2, {"Address4", "PostalZipCode"}},
    };
    return cells;
}

std::optional<std::string> fillMemberBirds(const std::string& database, const std::string& memNo)
{
    store::Table list(database, memberBirdsTable);
    // Emptied before the search, so a member without birds leaves an empty list and not the
    // previous member's.
    list.emptyTable();
    list.open();
    store::Table birds(database, "BirdRegister");
    birds.open();
    if (!birds.findKey({memNo}))
        return std::nullopt;

    // Taken now, while the cursor is on the member's first bird; after the loop it stands past the
    // last one.
    const std::string memberName = birds.asString("MemberName");
    store::Transaction unit(list);
    for (; !birds.eof() && birds.asString("MemNo") == memNo; birds.next()) {
        list.append();
        for (const char* field : {"RingNo", "Letters", "Year", "Colour", "Sex"})
            list.setString(field, birds.asString(field));
        list.post();
    }
    unit.commit();
    return memberName;
}

std::string fillMemberDistances(const std::string& database, const std::string& memNo)
{
    store::Table list(database, memberDistancesTable);
    list.emptyTable();
    list.open();
    store::Table distances(database, "DistanceRecord");
    distances.open();
    std::string memberName;
    if (!distances.findKey({memNo}))
        return memberName;

    store::Transaction unit(list);
    for (; !distances.eof() && distances.asString("MemNo") == memNo; distances.next()) {
        // Overwritten on each pass, so the name returned is that of the last row.
        memberName = distances.asString("MemberName");
        list.append();
        list.setString("MemNo", memNo);
        list.setString("RaceName", distances.asString("RaceName"));
        list.setValue("Distance", distances.value("Distance"));   // an empty distance stays empty
        list.setString("MemberName", memberName);
        list.post();
    }
    unit.commit();
    return memberName;
}

}
