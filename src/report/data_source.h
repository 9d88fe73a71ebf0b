// The rows a report walks: a cursor over one table in one order. The report
// moves it only forward, from first() until atEnd(), reading fields by name.
#pragma once
#include "store/table_def.h"
#include "store/value.h"

#include <string>

namespace report {

struct FieldValue {
    store::FieldType type = store::FieldType::String;
    store::Value value;   // empty when the field holds nothing
};

class DataSource {
public:
    virtual ~DataSource() = default;
    virtual void first() = 0;
    virtual bool atEnd() const = 0;
    virtual void next() = 0;
    // The current row's field, matched without regard to case. An unknown field
    // throws (store::EngineError for a store table), so a wrongly bound report fails loudly.
    virtual FieldValue field(const std::string& name) const = 0;
};

}
