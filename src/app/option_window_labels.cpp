/*
 * Looks a label up by exact, case-sensitive name; the pointer returned stays valid throughout the
 * run.
 */
#include "option_window_labels.h"

namespace app {

const OptionLabel* findOptionLabel(std::string_view name)
{
    for (const auto& label : optionLabels)
        if (name == label.name)
            return &label;
    return nullptr;
}

}
