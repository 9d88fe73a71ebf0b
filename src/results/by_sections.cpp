#include "by_sections.h"

namespace results {

ByPrintSections& byPrintSections()
{
    static ByPrintSections sections;
    return sections;
}

}
