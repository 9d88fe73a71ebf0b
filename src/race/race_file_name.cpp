/*
 * Decides whether a name can serve as a race's table name and whether two names mean one race. The
 * name checks run in a fixed order and the first that fails supplies the message, so a name with
 * several faults reports one at a time.
 */
#include "race_file_name.h"

#include "catalogue/catalogue_entry.h"
#include "platform/ascii_case.h"
#include "store/text_encoding.h"

#include <QString>

namespace race {

namespace {

bool controlCharacter(unsigned char ch)
{
    return ch < 0x20 || ch == 0x7F;
}

QString folded(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toCaseFolded();
}

}

std::optional<std::string> raceFileNameProblem(const std::string& name)
{
    // Only spaces count as blank here; a name of Tabs gets past this and is refused as control
    // characters below.
    if (name.find_first_not_of(' ') == std::string::npos)
        return "The Race Name may not be empty. Please enter a Race Name";
    if (store::characterCount(name) > static_cast<size_t>(kRaceNameLimit))
        return "The Race Name may not be longer than 21 characters. Please correct";
    if (name.find('.') != std::string::npos)
        return "The Race Name may not have a - . Fullstop - in it. Please correct";
    // Single bytes are enough: in UTF-8 the bytes of a multi-byte character are all 0x80 or above,
    // so none is mistaken for one of these ASCII characters.
    for (char ch : name) {
        if (std::string("\\/:;()").find(ch) != std::string::npos)
            return std::string("The Race Name may not have a - ") + ch + " - in it. Please correct";
        if (controlCharacter(static_cast<unsigned char>(ch)))
            return "The Race Name may not hold a control character (a Tab or the like). Please correct";
    }
    if (const catalogue::CatalogueEntry* entry = catalogue::findCatalogueEntry(name))
        return "The Race Name " + name + " is the name of the program's own table " + entry->name() +
               ". Please choose another Race Name";
    return std::nullopt;
}

bool sameRaceName(std::string_view a, std::string_view b)
{
    if (a == b)
        return true;
    // Two bytes Qt cannot decode would both read as the replacement character.
    if (!store::isValidUtf8(a) || !store::isValidUtf8(b))
        return platform::sameNoCase(a, b);
    return folded(a) == folded(b);
}

}
