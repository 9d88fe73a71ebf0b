// Filtered copies of a race file: the birds of one year, of a group code or
// carrying a nomination, each copy a race file of its own beside the source,
// named after it with the filter added. The source is never written.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace results {

// The source: a folder and a file name in it ending in ".db".
struct ExtractionSource {
    std::string folder;
    std::string fileName;
};

// What a filter run made: the copies' file names in the order made, or why
// nothing was copied. A copy is whole or not there at all.
struct ExtractionOutcome {
    std::vector<std::string> copies;
    std::optional<std::string> problem;
};

// Why a typed text cannot go into a copy's name: empty, or holding any of
// \ / : * ? " < > | . ; ( ) or a control character.
std::optional<std::string> extractionTextProblem(const std::string& what, const std::string& text);

// The copy's file name: the source less its last three characters, a space,
// `suffix` and ".db".
std::string extractionCopyName(const std::string& fileName, const std::string& suffix);

// Rows whose `Year` is exactly `year` or `shortYear` stay.
ExtractionOutcome extractYear(const ExtractionSource& source, const std::string& year, const std::string& shortYear);
// One copy per non-empty code, " G" + code: rows whose `Group` is exactly the code stay.
ExtractionOutcome extractGroupCodes(const ExtractionSource& source, const std::vector<std::string>& codes);
// Rows whose club, division, federation and combine nominations, joined, hold
// `nomination` stay.
ExtractionOutcome extractNomination(const ExtractionSource& source, const std::string& nomination);

}
