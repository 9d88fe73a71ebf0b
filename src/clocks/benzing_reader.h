// Benzing's download "RaceData.Txt": a header line, then per race a "FLIGHT NUMBER"
// line giving the clock race number and one line per bird, with a two-digit
// arrival year. Rows carry the clock name "Benzing". A line that holds a clock time
// is taken or named, never dropped: before the first "FLIGHT NUMBER" line, cut
// before its time, or in a file saved again as UTF-16.
#pragma once
#include "clock_record.h"

#include <string_view>

namespace clocks {

ReadResult readBenzing(std::string_view bytes, const ReaderContext& context);

}
