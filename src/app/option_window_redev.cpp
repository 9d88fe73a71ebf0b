#include "option_window_redev.h"

#include "store/table.h"
#include "ui/levels.h"

#include <utility>

namespace app {

namespace {

RedevStep& installed()
{
    static RedevStep step;
    return step;
}

}

void setRedevStep(RedevStep step) { installed() = std::move(step); }

void runRedevStep(const QString& caption)
{
    if (installed())
        installed()(caption);
}

bool redevStepDue(const std::string& database, const std::string& level)
{
    if (level != ui::levelInfo(ui::Level::Club).code)
        return false;
    store::Table league(database, "RedevShort");
    league.open();
    if (!league.isEmpty())
        return false;
    store::Table settled(database, "RaceMap1");
    settled.setFilter("Flown", std::string("Y"));
    settled.open();
    return !settled.isEmpty();
}

}
