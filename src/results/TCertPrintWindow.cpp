/*
 * Builds the diploma's bands and columns once, then completes them at each showing. The offset,
 * the organisation's name, the secretary, the member line and the fields of two columns can differ
 * between showings, so FormShow sets them again before it binds the table and previews. An offset
 * that is not a whole number stops the showing before anything in the report is changed.
 */
#include "TCertPrintWindow.h"

#include "TPrintWindow.h"
#include "certificate_run.h"
#include "list_columns.h"
#include "organisation/organisation_facts.h"
#include "race/level_passes.h"
#include "store/bound_table.h"
#include "ui/flag_label.h"
#include "ui/messages.h"
#include "ui/shared_values.h"
#include "ui/window_registry.h"

namespace {

constexpr int kHeaderSpace = 10;   // below the offset, so a zero offset still leaves a gap

void buildCertificate(report::Report& r)
{
    r.band(report::BandKind::PageHeader).height = kHeaderSpace;
    report::Band& title = r.band(report::BandKind::Title);
    title.height = 110;
    results::centredHeading(title, "OrgNameLabel", 4, 16);
    results::centredHeading(title, "TitleLabel", 36, 20).text = QStringLiteral("Achievement DIPLOMA");
    results::centredHeading(title, "MemberLabel", 76, 12);

    // Birds and Members have no field yet: which one they read depends on the level, and FormShow
    // sets it.
    results::addListColumns(r, {
        {"Ring", "Ring Band No", {"Year", "Letters", "RingNo"}, 0, 120},
        {"Pos", "Pos", {"Position"}, 125, 35},
        {"Sex", "Sex", {"BirdSex"}, 165, 35},
        {"Color", "Color", {"BirdColour"}, 205, 60},
        {"Velocity", "Velocity", {"Velocity"}, 270, 70, "####.##00"},
        {"Distance", "Distance", {"Distance"}, 345, 65, "####.#00"},
        {"Birds", "Birds", {}, 415, 45},
        {"Members", "Members", {}, 465, 55},
        {"Race", "Race Name", {"RaceName"}, 525, 170},
    });

    report::Band& footer = r.band(report::BandKind::PageFooter);
    footer.height = 40;
    footer.addLabel("CertifiedLabel", QStringLiteral("Certified Correct:  Race Secretary"), 0, 8).font.bold = true;
    // Left empty here; FormShow puts the race secretary's name in.
    footer.addLabel("RaceSecLabel", {}, 260, 8);
}

}

TCertPrintWindow::TCertPrintWindow(std::string database, QWidget* parent)
    : results::ReportForm(std::move(database), "CertPrintWindow", QStringLiteral("Achievement DIPLOMA"), parent)
{
    Label1 = new ui::FlagLabel(QStringLiteral("Label1"), this);
    buildCertificate(report());
}

void TCertPrintWindow::FormShow()
{
    const std::optional<std::int64_t> offset = results::offsetNumber(Label1->value().toStdString());
    if (!offset) {
        ui::messages().info(QString::fromStdString(results::notWholeNumberText(Label1->value().toStdString())));
        return;
    }
    // Set from the constant and not added to the old height, so repeated showings do not pile up:
    // an offset of 25 gives 35, and 0 gives 10.
    report().band(report::BandKind::PageHeader).height = static_cast<int>(*offset) + kHeaderSpace;

    const TPrintWindow* menu = ui::persistent<TPrintWindow>();
    // Without a menu window the diploma goes by position, and the two values in the member line
    // stay blank.
    const bool byBird = menu && menu->certificateKind() == CertificateKind::Bird;
    const ui::LevelInfo* level = ui::shared().level();
    // With no level set, the club's field set is used.
    const race::LevelFieldSet fields = race::levelFieldSet(level ? level->level : race::Level::Club);
    report().element(results::columnText("Birds")).setField(fields.pigeons);
    report().element(results::columnText("Members")).setField(fields.members);

    report().element("OrgNameLabel").text = QString::fromStdString(organisation::fixedOrganisationName(database()));
    report().element("RaceSecLabel").text = QString::fromStdString(organisation::raceSecretaryName(database()));
    report().element("MemberLabel").text = QStringLiteral("Certificate of Positions flown by %1 in %2")
                                               .arg(menu ? menu->Label3->value() : QString(),
                                                    menu ? menu->Label4->value() : QString());

    // Must stay in scope until preview() returns, since the report reads its rows through this
    // binding. "CertB" is passed only for the order by bird.
    const store::BoundTable bound(MasterTable, database(), "RaceTemp3", byBird ? "CertB" : "");
    report().preview();
}
