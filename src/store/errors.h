// Errors the table store raises. Every failure is an EngineError whose message
// names the table; a duplicate primary or unique key is the narrower KeyViolation,
// a disk without room DiskFull, a file in place whose name is not yet on disk
// NameNotConfirmed, and a write to a folder that takes none until its
// organisation is opened again WritesRefused (write_refusal.h).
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

class DiskFull : public EngineError {
public:
    explicit DiskFull(const std::string& message) : EngineError(message) {}
};

// A file written whole and put in place whose name the disk did not confirm (the
// folder's sync failed): the new file is there, so this is no failed write.
class NameNotConfirmed : public EngineError {
public:
    explicit NameNotConfirmed(const std::string& message) : EngineError(message) {}
};

class WritesRefused : public EngineError {
public:
    explicit WritesRefused(const std::string& message) : EngineError(message) {}
};

}
