// The FilesData entry and the register's one writer and one reader.
#include "catalogue_files_data.h"
#include "catalogue_build.h"
#include "platform/paths.h"

namespace catalogue {

using store::Table;

namespace build {

Family filesDataFamily()
{
    return {table(kFilesDataTable,
                  {text("LeerNaam", 50), text("VeldNaam", 30), text("Type", 8), integer("Number")},
                  {primary("LeerNaam;VeldNaam")})};
}

}

void registerTableLayout(Table& filesData, const std::string& tableName,
                         const std::vector<RegisteredField>& fields, int count)
{
    if (filesData.findKey({tableName}))
        return;
    // One unit: a registration cut short would never be completed, since any row
    // of the table counts as registered, and the repair would read past its end.
    store::Transaction unit(filesData);
    for (const auto& field : fields) {
        filesData.append();
        filesData.setString("LeerNaam", tableName);
        filesData.setString("VeldNaam", field.name);
        filesData.setString("Type", field.type);
        filesData.setInteger("Number", count);
        filesData.post();
    }
    unit.commit();
}

std::vector<RegisteredField> registeredLayout(Table& filesData, const std::string& tableName)
{
    std::vector<RegisteredField> fields;
    if (!filesData.findKey({tableName}))
        return fields;
    const std::int64_t count = filesData.asInteger("Number");
    for (std::int64_t i = 0; i < count && !filesData.eof(); ++i) {
        if (!platform::sameNoCase(filesData.asString("LeerNaam"), tableName))
            break;
        fields.push_back({filesData.asString("VeldNaam"), filesData.asString("Type")});
        filesData.next();
    }
    return fields;
}

}
