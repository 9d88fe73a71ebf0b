// The C library set to a desktop language that writes a decimal comma, for the life
// of the object: what the toolkit does at a program's start on a French or German
// desktop. A test of number texts holds one so that it fails wherever a text
// consults the locale, whichever locale the suite itself was started in.
#pragma once
#include <string>

namespace testsupport {

class CommaLocale {
public:
    CommaLocale();
    ~CommaLocale();
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // False where the machine has none of the locales tried; the test then skips
    // with skipReason().
    explicit operator bool() const { return !m_name.empty(); }
    const std::string& name() const { return m_name; }
    static std::string skipReason();

private:
    std::string m_before;
    std::string m_name;
};

}
