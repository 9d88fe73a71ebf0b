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

void keepLibraryNumbersPlain()
{
    std::setlocale(LC_NUMERIC, "C");
}

}
