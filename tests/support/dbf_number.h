// A number written into a dBASE field as the earlier edition's files hold it: fixed
// decimals with a point, right-aligned. The library's own number writer goes through
// printf, which writes the desktop's decimal comma.
#pragma once
#include "store/text_format.h"

#include <shapefil.h>
#include <algorithm>
#include <string>

namespace testsupport {

inline void writeDbfNumber(DBFHandle file, int row, int field, double value)
{
    int width = 0, decimals = 0;
    DBFGetFieldInfo(file, field, nullptr, &width, &decimals);
    std::string text = store::formatFixed(value, decimals);
    text.insert(0, static_cast<size_t>(std::max(0, width - static_cast<int>(text.size()))), ' ');
    DBFWriteAttributeDirectly(file, row, field, text.data());
}

}
