// Setting the members' bird limits from the scheme window: the "MemberLimit" row
// of the register. Re-opened limits show what the row means, so accepting them
// unchanged changes nothing; every field is checked before anything is written.
#pragma once
#include <optional>
#include <string>

namespace schemes {

// The three fields as shown: day, overnight (second day) and full race.
struct LimitFields {
    std::string day = "0", overnight = "0", fullRace = "0";
    bool operator==(const LimitFields&) const = default;
};

// Ticking "Limit on Birds ": the fields of the row, which is made ("Member") when
// there is none. NightLimit 99 shows as a full-race limit, 1000 as a day limit
// alone, anything else as day and overnight.
LimitFields openMemberLimits(const std::string& database);

struct LimitOutcome {
    std::optional<std::string> message;   // a field was refused; nothing written
    int badField = -1;                    // 0 day, 1 overnight, 2 full race
};

// "Accept Numbers". Day and full race both 0: no limit ("No", both limits
// emptied). A full-race limit wins over a day limit (NightLimit 99); a day limit
// without an overnight one stores NightLimit 1000.
LimitOutcome acceptMemberLimits(const std::string& database, const LimitFields& fields);

}
