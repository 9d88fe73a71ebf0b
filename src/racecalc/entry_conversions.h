// The race entry's readings of typed numbers and times, with the message a text
// that does not read gives ("'7.5' is not a valid integer value"). A reading that
// fails ends the operation before anything is written.
#pragma once
#include <initializer_list>
#include <optional>
#include <string>

namespace racecalc {

struct Reading {
    std::optional<double> value;
    std::string message;   // when there is no value
};

// A whole number: "12", "-3", " 7 ".
Reading readWholeNumber(const std::string& text);
// A number with "." as decimal point.
Reading readNumber(const std::string& text);
// A time "h:m:s" of one or two figures each: hours to 23, minutes and seconds to 59.
Reading readTime(const std::string& text);
// A typed date "mm/dd/yyyy" or "mm/dd/yy" (a day count), the two figures read about
// `thisYear` as store::parseTypedDate does.
Reading readDate(const std::string& text, int thisYear);
// A typed date and time "mm/dd/yyyy hh:mm:ss", or the date alone for midnight, as
// a date-time is shown; the date read as readDate.
Reading readDateTime(const std::string& text, int thisYear);

// The message of the first reading, in the order given, that has no value;
// nothing when every one read.
std::optional<std::string> firstRefusal(std::initializer_list<Reading> readings);

}
