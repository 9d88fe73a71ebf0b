#include "scoped_locale.h"

#include <clocale>
#include <string_view>

namespace testsupport {

ScopedLocale::ScopedLocale(std::initializer_list<const char*> names, bool decimalComma)
{
    if (const char* now = std::setlocale(LC_ALL, nullptr))
        m_previous = now;
    std::string tried;
    for (const char* name : names) {
        tried += std::string(tried.empty() ? "" : ", ") + name;
        if (!std::setlocale(LC_ALL, name))
            continue;
        if (!decimalComma || std::string_view(std::localeconv()->decimal_point) == ",") {
            m_name = name;
            return;
        }
        std::setlocale(LC_ALL, m_previous.c_str());
    }
    m_reason = "no locale of " + tried + (decimalComma ? " with a decimal comma" : "")
        + " on this machine (localedef can make one into a folder named by LOCPATH)";
}

ScopedLocale::~ScopedLocale()
{
    if (taken())
        std::setlocale(LC_ALL, m_previous.c_str());
}

}
