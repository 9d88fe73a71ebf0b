/*
 * Formats the numbers and cuts the texts that go into result rows, passing through QString
 * wherever characters must be counted instead of UTF-8 bytes.
 */
#include "result_text.h"

#include "store/text_format.h"

#include <QString>

namespace results {

std::string velocityText(double velocity) { return store::formatFixed(velocity, 4); }

std::string distanceText(double distance) { return store::formatFixed(distance, 3); }

std::string clockVarText(std::int64_t seconds)
{
    const std::string text = std::to_string(seconds);
    return seconds < 0 ? text : " " + text;
}

// 3.141 becomes "3.14" and reads back as 3.14; a text that cannot be parsed gives 0.
double payoutValue(double amount) { return store::parseFloat(store::formatFixed(amount, 2)).value_or(0.0); }

std::string firstCharacters(const std::string& text, int count)
{
    // "Müller" cut to 3 gives "Mül"; three bytes would end after "Mü".
    return count <= 0 ? text : QString::fromStdString(text).left(count).toStdString();
}

std::string boardColour(const std::string& colour)
{
    // Characters, not bytes: a colour may hold letters beyond ASCII.
    return QString::fromStdString(colour).trimmed().left(4).toStdString();
}

std::string upperText(const std::string& text)
{
    return QString::fromStdString(text).toUpper().toStdString();
}

}
