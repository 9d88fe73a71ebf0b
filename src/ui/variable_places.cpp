/*
 * Keeps one pair of flags, both false until a caller sets them.
 */
#include "variable_places.h"

namespace ui {

VariablePlacesFlags& variablePlacesFlags()
{
    static VariablePlacesFlags flags;
    return flags;
}

}
