/*
 * Keeps one scheme's points rows for one race behind a single table cursor. find and ensure place
 * that cursor on a member's row, and the reading and writing methods then act on wherever it
 * stands, so one of the two must come first. deleteRaceRows clears the race beforehand and hands
 * the table back on the index that find needs.
 */
#include "member_points.h"

#include "calculation_run.h"
#include "scheme_register.h"

#include <cmath>
#include <limits>

namespace schemes {

std::optional<std::int64_t> storedWhole(double value)
{
    // Rounding comes before the range test, so 2147483647.4 still fits while 2147483647.5 becomes
    // 2147483648 and is refused; 2.5 gives 3 and -2.5 gives -3.
    const double whole = std::round(value);   // halves away from zero
    if (!std::isfinite(whole) || whole > std::numeric_limits<std::int32_t>::max() ||
        whole < std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    return static_cast<std::int64_t>(whole);
}

MemberPointsRows::MemberPointsRows(const std::string& database, const std::string& schemeName, std::string raceName)
    : m_rows(database, pointsTable), m_schemeName(resultSchemeName(schemeName)), m_raceName(std::move(raceName))
{
    m_rows.open();
}

void MemberPointsRows::deleteRaceRows()
{
    m_rows.setIndexName("RacDex");
    // The lookup is repeated after each deletion until no row matches the scheme and race.
    while (m_rows.findKey({m_schemeName, m_raceName}))
        m_rows.deleteRow();
    // find passes a four-part key that begins with MemNo, which does not match the fields of
    // "RacDex".
    m_rows.setIndexName("");
}

bool MemberPointsRows::find(const std::string& memNo)
{
    return m_rows.findKey({memNo, m_raceName, m_schemeName, std::string()});
}

void MemberPointsRows::ensure(const RaceBird& bird, bool withOrgName)
{
    if (find(bird.memNo))
        return;
    m_rows.append();
    m_rows.setString("MemNo", bird.memNo);
    m_rows.setString("MemberName", bird.memberName);
    m_rows.setString("RaceName", m_raceName);
    m_rows.setString("SchemeName", m_schemeName);
    // Written as an empty string because find looks for exactly that in the last key part.
    m_rows.setString("SchemeSubName", "");
    if (withOrgName)
        m_rows.setString("OrgName", bird.orgName);
    m_rows.post();
    // Looks the new row up again so that the setters that follow edit it.
    find(bird.memNo);
}

std::optional<std::int64_t> MemberPointsRows::points() const
{
    if (m_rows.isNull("Points"))
        return std::nullopt;
    return m_rows.asInteger("Points");
}

void MemberPointsRows::setPoints(std::int64_t points)
{
    m_rows.edit();
    m_rows.setInteger("Points", points);
    m_rows.post();
}

void MemberPointsRows::addPoints(std::int64_t points) { setPoints(this->points().value_or(0) + points); }

void MemberPointsRows::setUniRates(double velocity)
{
    m_rows.edit();
    m_rows.setFloat("UniRates", velocity);
    m_rows.post();
}

void MemberPointsRows::setAverage(std::int64_t distance, std::int64_t flyingSeconds, double velocity)
{
    m_rows.edit();
    m_rows.setInteger("Distance", distance);
    m_rows.setInteger("NomNumber", flyingSeconds);
    m_rows.setFloat("UniRates", velocity);
    m_rows.post();
}

}
