/*
 * Previews the points report of the scheme chosen in `ui::shared()`. The constructor lays out the
 * columns once with empty race cells; FormShow then asks for a page plan, points the same cells at
 * each page's fields and previews the pages one after another. Label1 and Label2 must be set
 * before FormShow, which takes the row order and the last column from them.
 */
#include "TSchemeNorWindow.h"

#include "organisation/organisation_facts.h"
#include "points_report_pages.h"
#include "ui/flag_label.h"
#include "ui/shared_values.h"

namespace {

// The cells start just right of the club column, which ends at 178 + 70 = 248. Each is two
// narrower than its step, so Race3 runs from 330 to 368.
constexpr int firstSlotLeft = 250;
constexpr int slotWidth = 40;

std::string slotName(std::size_t i) { return "Race" + std::to_string(i + 1); }

bool interClub(const std::string& award) { return award == "Inter1" || award == "Inter2" || award == "Inter3"; }

// Blank or unreadable text gives 1, the same value the constructor sets.
std::int64_t lastColumnOf(const ui::FlagLabel& label)
{
    bool ok = false;
    const qlonglong n = label.value().trimmed().toLongLong(&ok);
    return ok ? n : 1;
}

}

TSchemeNorWindow::TSchemeNorWindow(std::string database, QWidget* parent)
    : SchemeReportWindow(std::move(database), parent)
{
    setObjectName(QStringLiteral("SchemeNorWindow"));
    Label1 = new ui::FlagLabel(QStringLiteral("Label1"), this);
    Label2 = new ui::FlagLabel(QStringLiteral("Label2"), this);
    Label2->setValue(QStringLiteral("1"));

    report::Report& r = report();
    r.setMarginsMm(QMarginsF(7.62, 12.7, 7.62, 12.7));
    r.setSaveFormats(report::SaveFormat::Text | report::SaveFormat::Html | report::SaveFormat::Csv);
    schemes::addTitleLines(r, true);
    std::vector<schemes::ReportColumn> columns = {
        {"Pos", "Pos", {"Position"}, 0, 30},
        {"Name", "Members/Flyers", {"MemberName"}, 34, 140},
        {"Org", "ClubName", {"OrgName"}, 178, 70},
    };
    for (std::size_t i = 0; i < schemes::reportSlots; ++i)
        columns.push_back({slotName(i), "", {schemes::emptySlotField},
                           firstSlotLeft + static_cast<int>(i) * slotWidth, slotWidth - 2});
    schemes::addColumns(r, columns, 8, 8);
    r.band(report::BandKind::PageFooter).height = 20;
}

std::int64_t TSchemeNorWindow::FormShow(bool onlyLastSix)
{
    const ui::SharedValues& shared = ui::shared();
    const std::string& scheme = shared.selectedSchemeName;
    report::Report& r = report();
    schemes::setTitleLines(r, organisation::fixedOrganisationName(database()), scheme);

    // For these awards the organisation takes the name column, and the club column is left without
    // heading or field.
    const bool inter = interClub(shared.selectedSchemeAward);
    const QString orgHeading =
        shared.organisationLevel == "Comb" ? QStringLiteral("FedName") : QStringLiteral("ClubName");
    r.element("NameCaption").text = inter ? QStringLiteral("Organisation") : QStringLiteral("Members/Flyers");
    r.element("NameText").setField(inter ? "OrgName" : "MemberName");
    r.element("OrgCaption").text = inter ? QString() : orgHeading;
    r.element("OrgText").setField(inter ? "" : "OrgName");

    bool raceList = false;
    // The races are read first because that call may also set raceList, which the plan needs.
    const auto races = schemes::reportRaces(database(), scheme, raceList);
    const schemes::ReportPlan plan = schemes::planPointsReport(races, raceList, onlyLastSix, lastColumnOf(*Label2));
    const std::string order = Label1->is(QStringLiteral("Saplo")) ? "Pon5" : "Pon3";
    // All pages use the same report elements, so each cell is set again before each preview; a
    // cell left out would repeat the page before.
    for (const schemes::ReportPage& page : plan.pages) {
        for (std::size_t i = 0; i < schemes::reportSlots; ++i) {
            r.element(slotName(i) + "Caption").text = QString::fromStdString(page.cells[i].heading);
            r.element(slotName(i) + "Text").setField(page.cells[i].field);
        }
        previewRows(schemes::pointsSheetTable, order);
    }
    return plan.nextColumn;
}
