/*
 * Works out the current row's velocity from its own fields and posts it, calling edit() only once
 * a velocity is known, so a row without one is never left half edited.
 */
#include "import_velocity.h"

#include "race/row_velocity.h"
#include "race/velocity.h"
#include "store/table.h"

namespace exchange {

bool recomputeVelocity(store::Table& raceFile, const ImportSettings& settings)
{
    const race::VelocityOutcome outcome =
        race::velocityWithoutSecFrac(race::rowVelocityInputs(raceFile, settings.varLimit, settings.measure));
    if (!outcome.velocity)
        return false;
    raceFile.edit();
    raceFile.setFloat("Velocity", *outcome.velocity);
    raceFile.post();
    return true;
}

}
