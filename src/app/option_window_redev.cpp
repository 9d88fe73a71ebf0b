#include "option_window_redev.h"

#include "window_registry.h"
#include "league/TRedevCalcWindow.h"
#include "store/table.h"
#include "ui/levels.h"

namespace app {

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

void runRedevStep()
{
    const WindowRegistry* registry = windows();
    auto* step = registry ? registry->get<TRedevCalcWindow>() : nullptr;
    if (!step)
        return;
    step->setMode(RedevRaces::Settled);
    step->FormClick();
}

}
