// The clock makers' logos on the clock data window: pictures of our own, drawn
// from the maker's name in a colour per maker.
#pragma once
#include "clock_types.h"

#include <QPixmap>

namespace clocks {

QPixmap clockLogo(const ClockType& type);

}
