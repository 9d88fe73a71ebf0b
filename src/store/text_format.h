// The program's fixed formats, whatever the desktop's locale: short date
// "mm/dd/yyyy", long time "hh:mm:ss" and numbers with "." as decimal point.
#pragma once
#include <optional>
#include <string>

namespace store {

std::string formatDate(double days);           // "03/07/2026"
std::string formatTime(double days);           // "14:05:09" (the fraction of the day)
std::string formatDateTime(double days);       // "03/07/2026 14:05:09"
std::string formatFloat(double value);          // shortest exact form, up to 15 digits: "12.5", "1000"
std::string formatFixed(double value, int decimals);   // "1234.5000"

// Strict parses of the same formats; nullopt for anything else.
std::optional<double> parseDate(const std::string& text);       // "mm/dd/yyyy" (also m/d/yyyy)
std::optional<double> parseTime(const std::string& text);       // "hh:mm:ss" or "hh:mm"
std::optional<double> parseDateTime(const std::string& text);   // date, a blank, time
std::optional<double> parseFloat(const std::string& text);      // "12.5", "-3", " 7 "
std::optional<long long> parseInteger(const std::string& text);

}
