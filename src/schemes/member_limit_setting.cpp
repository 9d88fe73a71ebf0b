/*
 * Converts between the two numbers kept in the register's member-limit row and the three texts
 * shown in the window. NightLimit doubles as a marker, so reading and writing must agree on its
 * special values: openMemberLimits looks at it to decide which text receives MemberLimit, and
 * acceptMemberLimits picks the pair to store from which of the three numbers are non-zero. Either
 * function adds the row when it is not there.
 */
#include "member_limit_setting.h"

#include "race/member_limits.h"
#include "scheme_names.h"
#include "scheme_register.h"
#include "store/table.h"
#include "whole_number_field.h"

#include <array>

namespace schemes {

LimitFields openMemberLimits(const std::string& database)
{
    store::Table reg(database, schemeRegisterTable);
    reg.open();
    LimitFields fields;
    if (!reg.findKey({std::string(memberLimitName)})) {
        store::appendRows(reg, {{{"SchemeName", memberLimitName}, {"SpecialLimit", "Member"}}});
        return fields;
    }
    // An empty MemberLimit leaves all three texts at "0", whatever NightLimit holds.
    if (reg.isNull("MemberLimit"))
        return fields;
    const std::string limit = std::to_string(reg.asInteger("MemberLimit"));
    const auto night = reg.isNull("NightLimit") ? race::noNightLimit : reg.asInteger("NightLimit");
    // With MemberLimit 5, a NightLimit of 99 gives full race "5", 1000 gives day "5" alone, and 3
    // gives day "5" with overnight "3".
    if (night == race::wholeRaceNightLimit) {
        fields.fullRace = limit;
    } else {
        fields.day = limit;
        if (night != race::noNightLimit)
            fields.overnight = std::to_string(night);
    }
    return fields;
}

LimitOutcome acceptMemberLimits(const std::string& database, const LimitFields& fields)
{
    LimitOutcome out;
    const std::array<const std::string*, 3> texts = {&fields.day, &fields.overnight, &fields.fullRace};
    std::array<std::int64_t, 3> values{};
    for (int i = 0; i < 3; ++i) {
        const auto number = readWholeNumber(*texts[i]);
        // The first refused text ends the call, so badField names the leftmost bad field and the
        // register is still untouched.
        if (const auto* text = std::get_if<std::string>(&number)) {
            out.message = *text;
            out.badField = i;
            return out;
        }
        values[i] = std::get<std::int64_t>(number);
    }
    const auto [day, overnight, full] = values;
    store::FieldValues writes;
    // An overnight limit typed alone counts for nothing: 0, 3, 0 lands here and empties both
    // limits.
    if (day == 0 && full == 0)
        writes = {{"SpecialLimit", "No"}, {"MemberLimit", store::Value{}}, {"NightLimit", store::Value{}}};
    else if (full != 0)
        writes = {{"MemberLimit", full}, {"NightLimit", race::wholeRaceNightLimit}};
    else
        writes = {{"MemberLimit", day}, {"NightLimit", overnight == 0 ? race::noNightLimit : overnight}};
    if (day == 0 && full != 0)
        writes.emplace_back("SpecialLimit", "No");
    if (!editSchemeRow(database, memberLimitName, writes)) {
        writes.emplace_back("SchemeName", memberLimitName);
        store::Table reg(database, schemeRegisterTable);
        reg.open();
        store::appendRows(reg, {writes});
    }
    return out;
}

}
