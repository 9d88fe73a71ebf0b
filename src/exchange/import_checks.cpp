/*
 * Hands every caller the same static set of import checks.
 */
#include "import_checks.h"

namespace exchange {

ImportChecks& importChecks()
{
    static ImportChecks checks;
    return checks;
}

}
