/*
 * Creates a dBASE file through shapelib and adds its columns in list order, so a field's index is
 * its position in the list.
 */
#include "dbf_file.h"

#include <stdexcept>

namespace bench {

DBFHandle createDbf(const std::string& path, std::initializer_list<DbfField> fields)
{
    DBFHandle h = DBFCreate(path.c_str());
    if (!h)
        throw std::runtime_error("cannot create " + path);
    for (const auto& f : fields)
        DBFAddField(h, f.name, f.type, f.width, f.decimals);
    return h;
}

}
