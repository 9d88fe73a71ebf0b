// The certificate run of the printing menu: for one member after another, the
// placings the member's birds flew within the places of every settled race,
// gathered into `RaceTemp3` for the "Achievement DIPLOMA". Before each member the
// members' bird limits go over every settled race, which is then numbered without
// the birds beyond their limit; the run's end numbers every race it touched by
// velocity again.
#pragma once
#include "race/level.h"
#include "race/positions.h"

#include <cstdint>
#include <optional>
#include <string>

namespace results {

// The places to count: a fixed number for every race, or each race's `RacePlaces`
// row (a race without one gives no placing).
struct CertificatePlaces {
    std::optional<std::int64_t> fixed;
};

// The fixed number of places as typed: a whole number from 0 up; none otherwise.
std::optional<std::int64_t> placesNumber(const std::string& typed);
// The top offset of the certificate as typed: empty is 0; none when not a whole number.
std::optional<std::int64_t> offsetNumber(const std::string& typed);
// What the user is told of a typed number that does not read: "'3a' is not a valid integer value".
std::string notWholeNumberText(const std::string& typed);

struct Certificate {
    std::int64_t rows = 0;   // placings listed; none gets "This Member/Flyer flew no positions to show"
    int year = 0;            // the year of the last settled race read; 0 without one
};

inline constexpr const char* noPositionsText = "This Member/Flyer flew no positions to show";

// One member's certificate. Each settled race gets the limits of the "MemberLimit"
// scheme row (certificate rules), is numbered in `SpesPosition` keeping the marks,
// and is left with `finalNumbering`, which numbers it by velocity at the run's end
// however the run ends. `RaceTemp3` is emptied and gets the member's rows whose
// `SpesPosition` is within the places, failed-to-ring-out rows and birds with no
// velocity passed over, with the race file's `Position`, the level's members and
// birds in their own fields, and the bird's sex and colour.
Certificate collectCertificate(const std::string& database, race::Level level, const std::string& memNo,
                               const CertificatePlaces& places, race::RenumberAtEnd& finalNumbering);

}
