/*
 * Prints a club's members with their distances to its stations, a fixed number of stations to each
 * report. The constructor lays out numbered station slots without contents. FormShow settles the
 * club, builds the sheet, binds its table and then, report by report, has fillReport() point the
 * slots at the next stations before it previews. Layout and filling find each other only through
 * the names made by slotName().
 */
#include "TDistanceDrukWindow.h"

#include "catalogue/distance_sheet.h"
#include "distance_sheet.h"
#include "organisation/organisation_facts.h"
#include "registers/TClubSelectWindow.h"
#include "store/bound_table.h"
#include "ui/modal.h"
#include "ui/saved_cursor.h"
#include "ui/shared_values.h"

namespace {

constexpr int kNameCut = 7;              // characters of a station's name in its header
constexpr int kFirstSlot = 185;          // layout units: after the member columns
constexpr int kSlotWidth = 64;

// Slots count from 0 but names from 1: slot 0 with "Name" gives "Station1Name".
std::string slotName(std::size_t slot, const char* part)
{
    return "Station" + std::to_string(slot + 1) + part;
}

// Returns the element it was given, so a call can wrap addLabel() or addField() and still be
// followed by a further setting.
report::Element& small(report::Element& e, bool bold = false)
{
    e.font.points = 7;
    e.font.bold = bold;
    return e;
}

void buildList(report::Report& r)
{
    report::Band& title = r.band(report::BandKind::Title);
    title.height = 36;
    results::centredHeading(title, "TitleLabel", 6, 14);

    report::Band& header = r.band(report::BandKind::ColumnHeader);
    header.height = 44;
    small(header.addLabel("MemNoCaption", QStringLiteral("MemNo"), 0, 2, 50), true);
    small(header.addLabel("NameCaption", QStringLiteral("Member/Flyer"), 55, 2, 125), true);
    report::Band& detail = r.band(report::BandKind::Detail);
    detail.height = 28;
    small(detail.addField("MemNoText", {"MemNo"}, 0, 1, 50));
    small(detail.addField("NameText", {"MemberName"}, 55, 1, 125));
    small(detail.addField("LatitudeText", {"Latitude"}, 0, 14, 85));
    small(detail.addField("LongitudeText", {"Longitude"}, 90, 14, 90));
    for (std::size_t slot = 0; slot < results::kStationsPerReport; ++slot) {
        // Slot 2 starts at 185 + 2 * 64 = 313. Its elements are 62 wide, which leaves a gap of 2
        // before the next slot.
        const int left = kFirstSlot + static_cast<int>(slot) * kSlotWidth;
        small(header.addLabel(slotName(slot, "Name"), {}, left, 2, kSlotWidth - 2), true);
        small(header.addLabel(slotName(slot, "Latitude"), {}, left, 15, kSlotWidth - 2));
        small(header.addLabel(slotName(slot, "Longitude"), {}, left, 28, kSlotWidth - 2));
        small(detail.addField(slotName(slot, "Text"), {}, left, 1, kSlotWidth - 2)).align = report::Align::Right;
    }
}

}

TDistanceDrukWindow::TDistanceDrukWindow(std::string database, QWidget* parent)
    : results::ReportForm(std::move(database), "DistanceDrukWindow", QStringLiteral("Distances per Club"), parent)
{
    buildList(report());
}

// At club level, or with no level set, the organisation itself is the club; otherwise the user
// picks one. Either way the name also stays in the shared values, and an empty result means no
// pick.
std::string TDistanceDrukWindow::chooseClub()
{
    ui::SharedValues& shared = ui::shared();
    const ui::LevelInfo* level = shared.level();
    if (!level || level->level == race::Level::Club) {
        shared.selectedClubName = organisation::fixedOrganisationName(database());
    } else {
        // The picker empties the name when it is left without a pick.
        TClubSelectWindow picker(this);
        ui::showModal(picker);
    }
    return shared.selectedClubName;
}

void TDistanceDrukWindow::fillReport(std::size_t page, const std::vector<results::SheetStation>& stations,
                                     const std::string& club)
{
    // Only the first report carries the printed heading; the report's own title is set for all of
    // them.
    const QString title = page == 0 ? QStringLiteral("Distances for %1").arg(QString::fromStdString(club)) : QString();
    report().element("TitleLabel").text = title;
    report().setTitle(QStringLiteral("Distances for %1").arg(QString::fromStdString(club)));
    for (std::size_t slot = 0; slot < results::kStationsPerReport; ++slot) {
        const std::size_t k = page * results::kStationsPerReport + slot;   // from 0
        // Slots past the last station get a null pointer and are blanked below; otherwise they
        // would still show the stations of the report before.
        const results::SheetStation* station = k < stations.size() ? &stations[k] : nullptr;
        report().element(slotName(slot, "Name")).text =
            station ? QString::fromStdString(station->name).left(kNameCut) : QString();
        report().element(slotName(slot, "Latitude")).text =
            station ? QString::fromStdString(station->latitude) : QString();
        report().element(slotName(slot, "Longitude")).text =
            station ? QString::fromStdString(station->longitude) : QString();
        // The sheet's columns count from 1, so the first station, k = 0, reads column 1.
        report().element(slotName(slot, "Text")).setField(station ? catalogue::distanceSheetColumn(k + 1) : "");
    }
}

void TDistanceDrukWindow::FormShow()
{
    const std::string club = chooseClub();
    if (club.empty())
        return;
    std::vector<results::SheetStation> stations;
    {
        // The block ends the busy cursor before the first preview opens.
        ui::SavedCursor busy;
        stations = results::buildDistanceSheet(database(), club);
    }
    // Bound after the sheet is built and held across all the previews, which read the same rows.
    const store::BoundTable bound(MasterTable, database(), "DistanceTemp");
    for (std::size_t page = 0; page < results::distanceReportCount(stations.size()); ++page) {
        // One report object serves every round, so it must be refilled before each preview.
        fillReport(page, stations, club);
        report().preview();
    }
}
