// Errors the table store raises. Every failure is an EngineError whose message
// names the table; a duplicate primary or unique key is the narrower KeyViolation.
#pragma once
#include <stdexcept>
#include <string>

namespace store {

class EngineError : public std::runtime_error {
public:
    explicit EngineError(const std::string& message) : std::runtime_error(message) {}
};

class KeyViolation : public EngineError {
public:
    explicit KeyViolation(const std::string& message) : EngineError(message) {}
};

}
