/*
 * Checks the name of a new scheme and reads or writes its row in the register. Each function that
 * needs the register opens it for that call alone, so no state is kept between calls.
 */
#include "scheme_names.h"

#include "scheme_register.h"
#include "store/table.h"

namespace schemes {

namespace {

// The register, open.
struct Register : store::Table {
    explicit Register(const std::string& database) : store::Table(database, schemeRegisterTable) { open(); }
};

}

std::string typedSchemeName(const std::string& text)
{
    return text.find_first_not_of(' ') == std::string::npos ? std::string() : text;
}

std::optional<std::string> nameRefusal(const std::string& database, const std::string& name)
{
    if (isReservedName(name))
        return std::string(nameUsedText);
    // A key look-up would find only the identical name, so each row is cut and compared. Two names
    // that differ first at character 31 have equal short names and clash.
    const std::string shortName = resultSchemeName(name);
    Register reg(database);
    for (reg.first(); !reg.eof(); reg.next()) {
        const std::string other = reg.asString("SchemeName");
        if (other == name || resultSchemeName(other) == shortName)
            return std::string(nameUsedText);
    }
    return std::nullopt;
}

void addSchemeRow(const std::string& database, const std::string& name)
{
    Register reg(database);
    store::appendRows(reg, {{{"SchemeName", name}}});
}

bool schemeExists(const std::string& database, const std::string& name)
{
    Register reg(database);
    return reg.findKey({name});
}

bool editSchemeRow(const std::string& database, const std::string& name, const store::FieldValues& values)
{
    Register reg(database);
    if (!reg.findKey({name}))
        return false;
    // Values can be set only between `edit` and `post`, and `post` is what stores them, all fields
    // in one go.
    reg.edit();
    for (const auto& [field, value] : values)
        reg.setValue(field, value);
    reg.post();
    return true;
}

std::string schemeField(const std::string& database, const std::string& name, const std::string& field)
{
    Register reg(database);
    return reg.findKey({name}) ? reg.asString(field) : std::string();
}

}
