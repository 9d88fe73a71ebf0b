// Loft, station and break-point co-ordinates: degrees and minutes whole, seconds
// real, no hemisphere sign. A point whose latitude degrees are 0 has none. The
// reading refuses a field before anything is stored, so no half-checked point
// reaches a table.
#pragma once
#include <array>
#include <optional>
#include <string>

namespace registers {

struct Angle {
    int degrees = 0;
    int minutes = 0;
    double seconds = 0;
    bool operator==(const Angle&) const = default;
};

struct Coordinates {
    Angle latitude;
    Angle longitude;
    bool operator==(const Coordinates&) const = default;

    bool hasCoordinates() const { return latitude.degrees != 0; }
};

// The six fields in the order the windows show them.
enum class CoordinateField { LatDegrees, LatMinutes, LatSeconds, LongDegrees, LongMinutes, LongSeconds };

struct CoordinateReading {
    std::optional<Coordinates> coordinates;   // set when every field passed
    CoordinateField field = CoordinateField::LatDegrees;   // the first field refused
    std::string message;                      // why, for the window to show
};

// Reads the six texts (surrounding blanks ignored, an empty field reads 0).
// Refused: anything but figures (and one "." in the seconds): "Only Figures
// allowed in this field"; latitude degrees above 90, longitude degrees above
// 180, minutes above 59, seconds of 60 or more: a message naming the field.
CoordinateReading readCoordinates(const std::array<std::string, 6>& texts);

}
