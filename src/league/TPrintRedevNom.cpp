/*
 * Lays out the nomination form once, in the constructor, and fills in its changing texts on each
 * show. The labels built with an empty text are looked up again by name in `FormShow`, so a name
 * changed in `buildForm` must be changed there too. The performances themselves come through the
 * detail band, whose fields name the columns they print.
 */
#include "TPrintRedevNom.h"

#include "league/league_prints.h"

namespace {

using report::Align;
using report::BandKind;

// Left edge of the right-hand blocks. The title's left labels start at 0 and are 380 wide, so they
// end 20 short of it.
constexpr int rightColumn = 400;

void buildForm(report::Report& r)
{
    report::Band& title = r.band(BandKind::Title);
    title.height = 150;
    centredLabel(title, "TitleLabel", 0, 16, true).text = QStringLiteral("REDEV Best Club Pigeon of the Year");
    centredLabel(title, "CategoryLabel", 34, 12, true);
    centredLabel(title, "RacesLabel", 56, 12, false);
    title.addLabel("ClubLabel", {}, 0, 90, 380);
    title.addLabel("ContactLabel", {}, rightColumn, 90, 300);
    title.addLabel("OwnerLabel", {}, 0, 115, 380);
    title.addLabel("AverageCaption", QStringLiteral("Bird Average:"), rightColumn, 115);
    title.addLabel("AverageLabel", {}, rightColumn + 110, 115, 90);

    report::Band& columns = r.band(BandKind::ColumnHeader);
    columns.height = 30;
    columns.addLabel("DateCaption", QStringLiteral("Date"), 0, 6);
    // Each figure's caption has the same left edge and width as its detail field, so right-aligned
    // text lines up: distance runs from 130 to 220 in both bands.
    columns.addLabel("DistanceCaption", QStringLiteral("Distance"), 130, 6, 90).align = Align::Right;
    columns.addLabel("PigeonsCaption", QStringLiteral("Pigeons Competed"), 250, 6, 130).align = Align::Right;
    columns.addLabel("PositionCaption", QStringLiteral("Position"), 410, 6, 80).align = Align::Right;
    columns.addLabel("CoEffCaption", QStringLiteral("Co-efficient"), 520, 6, 100).align = Align::Right;

    report::Band& detail = r.band(BandKind::Detail);
    detail.height = 20;
    detail.addField("DateText", {"ReleaseDate"}, 0, 2, 110);
    detail.addField("DistanceText", {"Distance"}, 130, 2, 90).align = Align::Right;
    detail.addField("PigeonsText", {"ClubPigeons"}, 250, 2, 130).align = Align::Right;
    detail.addField("PositionText", {"ClubPosition"}, 410, 2, 80).align = Align::Right;
    detail.addField("CoEffText", {"ClubEfficient"}, 520, 2, 100).align = Align::Right;

    report::Band& summary = r.band(BandKind::Summary);
    summary.height = 160;
    centredLabel(summary, "CertifiedLabel", 20, 12, true).text = QStringLiteral("Certified as Correct");
    summary.addLabel("ChairmanCaption", QStringLiteral("Chairman Signature"), 0, 70);
    summary.addLabel("ChairmanName", {}, 0, 95, 300);
    summary.addLabel("ChairmanDate", QStringLiteral("Date: ................."), 0, 120);
    // Both signature blocks use the heights 70, 95 and 120, which keeps the two names and the two
    // date lines level with each other.
    summary.addLabel("SecretaryCaption", QStringLiteral("Race Secretary Signature"), rightColumn, 70);
    summary.addLabel("SecretaryName", {}, rightColumn, 95, 300);
    summary.addLabel("SecretaryDate", QStringLiteral("Date: ................."), rightColumn, 120);
}

}

// The base class takes over the alias, so later code asks `database()` for it.
TPrintRedevNom::TPrintRedevNom(std::string database, QWidget* parent) : RedevPrintWindow(std::move(database), parent)
{
    setObjectName(QStringLiteral("PrintRedevNom"));
    buildForm(report());
    report().setTitle(QStringLiteral("REDEV Best Club Pigeon of the Year"));
}

// All changing texts are set anew before `preview()`, so nothing of the form shown before remains.
// The owner is not among the texts passed in but is looked up through the alias.
void TPrintRedevNom::FormShow(const NominationFormTexts& texts)
{
    report::Report& r = report();
    r.element("CategoryLabel").text = QString::fromUtf8(texts.view.categoryCaption);
    r.element("RacesLabel").text = QString::fromUtf8(texts.view.racesCaption);
    r.element("ClubLabel").text = QStringLiteral("Club:  ") + texts.club;
    r.element("ContactLabel").text = QStringLiteral("Contact:  ") + texts.contact;
    r.element("OwnerLabel").text = QString::fromStdString(league::ownerLine(database()));
    r.element("AverageLabel").text = texts.average;
    r.element("ChairmanName").text = texts.chairman;
    r.element("SecretaryName").text = texts.secretary;
    preview();
}
