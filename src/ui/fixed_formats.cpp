#include "fixed_formats.h"

#include <QLocale>

#include <clocale>

namespace ui {

void useFixedFormats()
{
    // Validators, spin boxes and date pickers read the default locale; the tables'
    // own number and date texts are fixed in store/text_format.h.
    QLocale::setDefault(QLocale::c());
}

void keepSystemMessagesEnglish()
{
    // Without this a refusal on a German desktop reads "Cannot open table: Keine
    // Berechtigung." The C locale's messages are the system's untranslated ones.
    std::setlocale(LC_MESSAGES, "C");
}

void keepLibraryNumbersAndMessagesPlain()
{
    keepSystemMessagesEnglish();
    std::setlocale(LC_NUMERIC, "C");
}

}
