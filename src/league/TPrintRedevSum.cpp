/*
 * Sets up the columns of the bird summary once, in the constructor, while the heading waits for
 * `FormShow`, because one window serves every league. The heading label is found there by its
 * name, `TitleLabel`.
 */
#include "TPrintRedevSum.h"

namespace {

using report::Align;
using report::BandKind;

void buildSummary(report::Report& r)
{
    report::Band& title = r.band(BandKind::Title);
    title.height = 50;
    centredLabel(title, "TitleLabel", 10, 14, true);

    report::Band& columns = r.band(BandKind::ColumnHeader);
    columns.height = 30;
    columns.addLabel("PosCaption", QStringLiteral("Pos"), 0, 6, 40).align = Align::Right;
    columns.addLabel("NameCaption", QStringLiteral("Member Name"), 60, 6);
    columns.addLabel("RingCaption", QStringLiteral("Ring/Band No"), 320, 6);
    columns.addLabel("SexCaption", QStringLiteral("Sex"), 470, 6);
    columns.addLabel("TimesCaption", QStringLiteral("Times"), 520, 6, 60).align = Align::Center;
    columns.addLabel("CoEffCaption", QStringLiteral("Co-Eff"), 600, 6, 90).align = Align::Right;

    report::Band& detail = r.band(BandKind::Detail);
    detail.height = 20;
    detail.addField("PosText", {"Pos"}, 0, 2, 40).align = Align::Right;
    detail.addField("NameText", {"MemberName"}, 60, 2, 250);
    // The ring's three columns share one field, which runs from 320 to 460 and so ends 10 before
    // the sex at 470.
    detail.addField("RingText", {"Year", "Letters", "RingNo"}, 320, 2, 140);
    detail.addField("SexText", {"BirdSex"}, 470, 2, 40);
    detail.addField("TimesText", {"Score"}, 520, 2, 60).align = Align::Center;
    detail.addField("CoEffText", {"ClubEfficient"}, 600, 2, 90).align = Align::Right;
}

}

TPrintRedevSum::TPrintRedevSum(std::string database, QWidget* parent) : RedevPrintWindow(std::move(database), parent)
{
    setObjectName(QStringLiteral("PrintRedevSum"));
    buildSummary(report());
}

void TPrintRedevSum::FormShow(const league::LeagueViewInfo& view)
{
    // The same text serves as the report's own title and as the printed heading; both are set
    // before the preview, or it would carry the league printed before.
    report().setTitle(QString::fromUtf8(view.summaryTitle));
    report().element("TitleLabel").text = QString::fromUtf8(view.summaryTitle);
    preview();
}
