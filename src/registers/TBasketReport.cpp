/*
 * Prints basketed birds as a table with one line per bird. The constructor lays the page out once
 * through buildList(), which turns the rows of `columns` into captions and cells; FormShow() then
 * binds the table, fills in the title and previews. The two halves meet through element names, so
 * a name changed in one must be changed in the other.
 */
#include "TBasketReport.h"

#include "catalogue/organisation_alias.h"
#include "registers/basket_tables.h"
#include "registers/basketed_birds.h"
#include "store/bound_table.h"
#include "ui/shared_values.h"

namespace {

// Each column starts 5 after the one before it ends: Letters covers 0 to 60 and Year starts at 65.
// The last ends at 535 + 160 = 695, so widening one means moving those to its right.
struct Column {
    const char* name;      // of its elements: <name>Caption, <name>Text
    const char* caption;
    const char* field;     // "": the blank column written in by hand
    int left, width;
};

// Across an A4 page inside its margins.
constexpr Column columns[] = {
    {"Letters", "Letters", "Letters", 0, 60},
    {"Year", "Year", "Year", 65, 45},
    {"Ring", "Ring/BandNo", "RingNo", 115, 80},
    {"Sex", "Sex", "Sex", 200, 30},
    {"Colour", "Colour", "Colour", 235, 65},
    {"RaceBand", "RaceBand", "RaceBandNo", 305, 70},
    {"Basket", "Basket", "BasketNo", 380, 50},
    {"TimeClocked", "Time Clocked", "", 435, 95},
    {"Nominations", "Nominations", "ClubNom", 535, 160},
};

// "Nominations" with "Text" gives "NominationsText", the name FormShow() looks up.
std::string elementName(const Column& c, const char* suffix) { return std::string(c.name) + suffix; }

void buildList(report::Report& r)
{
    report::Band& title = r.band(report::BandKind::Title);
    title.height = 40;
    // Left empty here, as the race is known only when the list is shown.
    report::Element& heading = title.addLabel("TitleLabel", {}, 0, 4);
    heading.alignToBand = true;
    heading.align = report::Align::Center;
    heading.font.points = 14;
    heading.font.bold = true;

    report::Band& header = r.band(report::BandKind::ColumnHeader);
    report::Band& detail = r.band(report::BandKind::Detail);
    header.height = 26;
    detail.height = 22;
    for (const Column& c : columns) {
        header.addLabel(elementName(c, "Caption"), QLatin1String(c.caption), c.left, 4, c.width).font.bold = true;
        // An empty field name gets an empty label instead of a bound field, which keeps the
        // column's place on every line.
        if (*c.field)
            detail.addField(elementName(c, "Text"), {c.field}, c.left, 3, c.width);
        else
            detail.addLabel(elementName(c, "Text"), {}, c.left, 3, c.width);
    }
}

}

TBasketReport::TBasketReport(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BasketReport"));
    setVisible(false);
    m_report.setPageSize(QPageSize(QPageSize::A4));
    m_report.setDataSource(&m_rows);
    m_report.setTitle(QStringLiteral("Member Basketing List"));
    buildList(m_report);
}

void TBasketReport::FormShow()
{
    // Has to outlive preview(), which reads the rows; the table is let go when the method ends, by
    // an exception too.
    const store::BoundTable bound(BasketTable, catalogue::organisationAlias, registers::basketListTable);
    const std::string& race = ui::shared().basketRaceName;
    m_report.element("TitleLabel").text = QString::fromStdString(registers::basketListTitle(catalogue::organisationAlias, race));
    m_report.element("NominationsText").setField("ClubNom");
    m_report.preview();
}
