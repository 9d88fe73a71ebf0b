/*
 * Moves a point between six table fields and its co-ordinates, or the texts that show them. The
 * caller names the fields in a fixed order, latitude before longitude, each as degrees, minutes,
 * seconds; a list in another order would put values in the wrong fields.
 */
#include "point_fields.h"

#include "store/text_format.h"

namespace registers {

namespace {

// True for positions 2 and 5, the third of each group of three.
bool secondsField(std::size_t i) { return i % 3 == 2; }

}

Coordinates readPoint(const store::Table& table, const PointFields& fields)
{
    Coordinates at;
    at.latitude = {static_cast<int>(table.asInteger(fields[0])), static_cast<int>(table.asInteger(fields[1])),
                   table.asFloat(fields[2])};
    at.longitude = {static_cast<int>(table.asInteger(fields[3])), static_cast<int>(table.asInteger(fields[4])),
                    table.asFloat(fields[5])};
    return at;
}

std::array<std::string, 6> pointTexts(const store::Table& table, const PointFields& fields)
{
    std::array<std::string, 6> texts;
    // Seconds keep their fraction; degrees and minutes are whole numbers, so they go through the
    // integer form.
    for (std::size_t i = 0; i < fields.size(); ++i)
        texts[i] = secondsField(i) ? store::formatFloat(table.asFloat(fields[i]))
                                   : std::to_string(table.asInteger(fields[i]));
    return texts;
}

// Sets the fields of the row being edited or appended; posting it is the caller's part.
void writePoint(store::Table& table, const PointFields& fields, const Coordinates& at)
{
    table.setInteger(fields[0], at.latitude.degrees);
    table.setInteger(fields[1], at.latitude.minutes);
    table.setFloat(fields[2], at.latitude.seconds);
    table.setInteger(fields[3], at.longitude.degrees);
    table.setInteger(fields[4], at.longitude.minutes);
    table.setFloat(fields[5], at.longitude.seconds);
}

}
