/*
 * Checks a whole source file against a target table's layout before an import writes, and words
 * the refusal when something does not fit. missingFieldProblem looks at field names alone;
 * rowsProblem walks the rows, turns each into writes through the caller's reader and tries every
 * value, stopping at the first failure. Neither writes to the target; addClubOnce is the one
 * function here that changes a table.
 */
#include "import_rows.h"

#include "store/errors.h"
#include "store/field_values.h"
#include "store/table.h"

namespace exchange {

std::string refusalText(const std::string& file, int row, const std::string& field, const std::string& why)
{
    return file + ", row " + std::to_string(row) + ", field " + field + ": " + why + "\nNothing was imported.";
}

std::optional<std::string> missingFieldProblem(const store::Table& source, const std::string& file,
                                               const std::vector<std::string>& fields)
{
    for (const auto& field : fields)
        if (!source.hasField(field))
            return file + " has no field " + field + ".\nNothing was imported.";
    return std::nullopt;
}

std::optional<std::string> rowsProblem(store::Table& source, const std::string& file, const store::Table& target,
                                       const RowReader& read, RowWrites* rows)
{
    const store::TableDef& def = target.definition();
    // Rows name the same fields in the same order: each place is looked up once.
    std::vector<std::pair<std::string, int>> places;
    int row = 1;
    for (source.first(); !source.eof(); source.next(), ++row) {
        std::vector<FieldWrite> writes;
        try {
            writes = read(source);
        } catch (const RowProblem& p) {
            return refusalText(file, row, p.field, p.why);
        }
        for (size_t i = 0; i < writes.size(); ++i) {
            const FieldWrite& w = writes[i];
            // The first row fills places one by one. Later rows reuse an index while the field
            // name at that position agrees, and look it up again when the reader leaves out or
            // reorders a field.
            if (i == places.size())
                places.emplace_back(w.field, def.fieldIndex(w.field));
            else if (places[i].first != w.field)
                places[i] = {w.field, def.fieldIndex(w.field)};
            const int f = places[i].second;
            if (f < 0)
                return refusalText(file, row, w.field, "no such field in " + def.name);
            try {
                // The converted value is thrown away: the call is made for the exception it raises
                // when the value does not fit.
                store::toStored(def.fields[static_cast<size_t>(f)], w.value, file);
            } catch (const store::EngineError& e) {
                std::string why = e.what();
                // Only the first line of the engine's text is kept, because refusalText adds a
                // closing line of its own.
                if (const auto cut = why.find('\n'); cut != std::string::npos)
                    why.erase(cut);
                return refusalText(file, row, w.field, why);
            }
        }
        // After a refusal, rows still holds the writes of the rows before the bad one, so the
        // result must be looked at before they are used.
        if (rows)
            rows->push_back(std::move(writes));
    }
    return std::nullopt;
}

void addClubOnce(store::Table& clubs, const std::string& name)
{
    if (clubs.findKey({name}))
        return;
    clubs.append();
    clubs.setString("OrgName", name);
    clubs.post();
}

}
