#include "yearbook_result_document.h"

namespace results {

platform::DocxDocument yearbookResultDocument(const YearbookPlace&) { return {}; }
ResultDocumentOutcome writeYearbookResultDocument(const YearbookPlace&, const std::string&) { return {}; }

}
