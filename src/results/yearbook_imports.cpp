#include "yearbook_imports.h"

namespace results {

YearbookImportOutcome importAddresses(const YearbookPlace&, const std::string&) { return {}; }
YearbookImportOutcome importLostAndFound(const YearbookPlace&, const std::string&) { return {}; }
YearbookImportOutcome importResults(const YearbookPlace&, const std::string&, const std::string&) { return {}; }
YearbookImportOutcome clearYearbookResults(const YearbookPlace&) { return {}; }

}
