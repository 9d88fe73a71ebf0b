// The member bird limits as the engine's hidden window carries them: "MemberLimit"
// in the first label hands the day and night limits over in the next two, as
// decimal text; any other text there leaves them to the register's "MemberLimit"
// row, when that row is marked for the run.
#pragma once
#include "race/member_limits.h"

#include <optional>
#include <string>

namespace schemes {

inline constexpr const char* limitsHandedOver = "MemberLimit";

struct LabelLimits {
    std::optional<race::MemberLimits> limits;
    std::optional<std::string> problem;   // a limit text that is not a whole number
};

// An empty day text means no limit, an empty night text 1000. Reads the register
// only when the limits are not handed over; engine errors propagate.
LabelLimits memberLimitsFromLabels(const std::string& label1, const std::string& label2, const std::string& label3,
                                   const std::string& database);

}
