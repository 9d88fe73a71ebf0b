/*
 * Copies a race row's member, organisation and ring into a WarnedBird, choosing the field names by
 * the row's layout.
 */
#include "bird_warning.h"

namespace registers {

WarnedBird warnedBirdOfRow(const store::Table& row, RaceRowLayout layout)
{
    // Both branches must fill the six values in the same order.
    if (layout == RaceRowLayout::EarlierEdition)
        return {row.asString("LidNo"),   row.asString("Naam"), row.asString("KlubNaam"),
                row.asString("Letters"), row.asString("Jaar"), row.asString("RingNo")};
    return {row.asString("MemNo"),   row.asString("MemberName"), row.asString("OrgName"),
            row.asString("Letters"), row.asString("Year"),       row.asString("RingNo")};
}

}
