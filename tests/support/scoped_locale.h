// The C library's locale switched for a while, as a desktop in another language
// sets it at start, and put back after: number texts that consult it show there.
#pragma once
#include <initializer_list>
#include <string>

namespace testsupport {

class ScopedLocale {
public:
    // Takes the first of the names the machine has; none taken leaves the locale as it was.
    explicit ScopedLocale(std::initializer_list<const char*> names) : ScopedLocale(names, false) {}
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    bool taken() const { return !m_name.empty(); }
    const std::string& name() const { return m_name; }
    // Why nothing was taken, for a skipped test to say.
    const std::string& reason() const { return m_reason; }

protected:
    // With `decimalComma`, a locale is taken only when it writes "2,5".
    ScopedLocale(std::initializer_list<const char*> names, bool decimalComma);

private:
    std::string m_previous;
    std::string m_name;
    std::string m_reason;
};

// A desktop language with a decimal comma: French-Canadian, German or French.
class CommaLocale : public ScopedLocale {
public:
    CommaLocale() : ScopedLocale({"fr_CA.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}, true) {}
};

// Turkish: a decimal comma too, and letters of its own, where the lower case of
// I is the dotless i and the capital of i the dotted I.
class TurkishLocale : public ScopedLocale {
public:
    TurkishLocale() : ScopedLocale({"tr_TR.UTF-8"}, true) {}
};

}
