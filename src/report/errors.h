// Errors of the report layer itself: a report asked for an element it does not
// have, or a saved file that could not be written. Data errors come from the store.
#pragma once
#include <stdexcept>
#include <string>

namespace report {

class ReportError : public std::runtime_error {
public:
    explicit ReportError(const std::string& message) : std::runtime_error(message) {}
};

}
