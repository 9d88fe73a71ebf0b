// What a table is made of: fields in order and indexes with their options.
// Definitions are plain data; the catalogue writes them, the store creates from them.
#pragma once
#include <string>
#include <vector>

namespace store {

enum class FieldType { String, Integer, Float, Currency, Date, Time, DateTime };

// "String", "Integer", "Float", "Currency", "Date", "Time", "DateTime".
const char* fieldTypeName(FieldType type);
// The reverse of fieldTypeName, without regard to case; false for an unknown name.
bool fieldTypeFromName(const std::string& name, FieldType& type);

struct FieldDef {
    std::string name;
    FieldType type = FieldType::String;
    int size = 0;   // characters, String only
};

struct IndexDef {
    std::string name;            // empty for the primary key
    std::string fields;          // "MemNo;Letters;" as written; case and a trailing ';' do not matter
    bool primary = false;
    bool unique = false;         // a primary key is unique whether or not this is set
    bool descending = false;     // every field, unless descField names the one descending field
    std::string descField;
    bool caseInsensitive = false;
};

struct TableDef {
    std::string name;
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;

    // Index of the field without regard to case, -1 when absent.
    int fieldIndex(const std::string& fieldName) const;
    const IndexDef* primaryKey() const;
    // The named index without regard to case; nullptr when absent. "" names the primary key.
    const IndexDef* findIndex(const std::string& indexName) const;
};

// "MemNo;Letters;" -> {"MemNo", "Letters"}; blanks around names are dropped.
std::vector<std::string> splitFieldList(const std::string& fields);

}
