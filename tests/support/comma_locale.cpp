/*
 * Switches the whole C locale to the first tried one whose decimal point really is a comma; the
 * destructor puts the former one back.
 */
#include "comma_locale.h"

#include <clocale>

namespace testsupport {

namespace {
constexpr const char* kTried[] = {"fr_CA.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"};
}

CommaLocale::CommaLocale()
{
    const char* before = std::setlocale(LC_ALL, nullptr);
    // Copied, because a later setlocale may overwrite the string it returned.
    m_before = before ? before : "C";
    for (const char* name : kTried) {
        if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',') {
            m_name = name;
            return;
        }
    }
    // A tried locale may have been set and then found without a comma.
    std::setlocale(LC_ALL, m_before.c_str());
}

CommaLocale::~CommaLocale() { std::setlocale(LC_ALL, m_before.c_str()); }

std::string CommaLocale::skipReason()
{
    return "no locale with a decimal comma here (fr_CA.UTF-8, de_DE.UTF-8 or fr_FR.UTF-8; "
           "scripts/test.sh makes fr_CA.UTF-8)";
}

}
