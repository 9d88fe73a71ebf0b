/*
 * Describes the club's race result as a layout of title, columns and footer, and hands it to the
 * base class, which builds the report from it. What is left to this class is the club's own
 * captions: showLevelCaptions() fills in the night hours and the clock times, and shows or hides
 * the clock part according to the print options.
 */
#include "TClubResultWindow.h"

#include "TRaceNomSelectWindow.h"
#include "ui/window_registry.h"

#include <QRadioButton>

namespace {

using report::Align;
using report::SaveFormat;

ReportLayout clubLayout()
{
    ReportLayout l;
    // Each entry gives name, text, left, top and width. Those with an empty text are placeholders,
    // such as QRLabel24, which showLevelCaptions() fills.
    l.title = {
        {"QRLabel8", "", 0, 0, 200},
        {"QRLabel7", "", 0, 0, 0},
        {"QRLabel22", "Clock Start:", 480, 0, 70},
        {"QRLabel24", "", 552, 0, 145},
        {"QRLabel23", "Clock End:", 480, 16, 70},
        {"QRLabel25", "", 552, 16, 145},
        {"RaceDateCaption", "Race Date:", 0, 60, 84},
        {"QRLabel5", "", 86, 60, 82},
        {"MembersCaption", "Members/Flyers:", 170, 60, 100},
        {"QRLabel1", "", 272, 60, 50},
        {"ReleaseWeatherCaption", "Release Weather:", 325, 60, 108},
        {"QRLabel12", "", 435, 60, 142},
        {"NightHoursCaption", "Night Hours", 590, 60, 100},
        {"ReleaseTimeCaption", "Release Time:", 0, 80, 84},
        {"QRLabel16", "", 86, 80, 82},
        {"BirdsCaption", "Birds:", 170, 80, 100},
        {"QRLabel2", "", 272, 80, 50},
        {"ArrivalWeatherCaption", "Arrival Weather:", 325, 80, 108},
        {"QRLabel9", "", 435, 80, 142},
        {"QRLabel26", "", 590, 80, 100},
    };
    // Left edge and width must leave room for the next column: the name starts at 28 and is 118
    // wide, so it ends at 146, and the group follows at 148. The last column ends at 690, the
    // width of the footer's note.
    l.columns = {
        {"PosCaption", "Pos", "PosText", {"Position"}, 0, 25, Align::Right},
        {"NameCaption", "Member/Flyer Name", "NameText", {"MemberName"}, 28, 118},
        {"", "", "GroupText", {"Group"}, 148, 10},
        {"RingCaption", "Ring/Band No", "RingText", {"Year", "Letters", "RingNo"}, 160, 100},
        {"ColourCaption", "Col", "ColourText", {"BirdColour"}, 262, 34},
        {"SexCaption", "Sx", "SexText", {"BirdSex"}, 298, 16},
        {"BirdsCaption2", "Brd", "BirdsText", {"BirdsShipped"}, 316, 24, Align::Right},
        {"DistanceCaption", "Distance", "DistanceText", {"Distance"}, 342, 56, Align::Right},
        {"VarCaption", "Var", "VarText", {"ClockVar"}, 400, 28, Align::Right},
        {"ClockedCaption", "Clocked", "ClockedText", {"BirdClockTime"}, 430, 52},
        {"ToWinCaption", "ToWin", "QRDBText3", {"ClubUniRates"}, 484, 38, Align::Right},
        {"VelocityCaption", "Velocity", "VelocityText", {"Velocity"}, 524, 60, Align::Right},
        {"NomCaption", "Nom", "QRDBText2", {"StateNom"}, 590, 100},
    };
    l.footer = {
        {"SecretaryCaption", "Race Secretary:", 0, 4, 95},
        {"QRLabel6", "", 97, 4, 180},
        {"QRLabel14", "", 280, 4, 120},
        {"QRLabel13", "", 0, 22, 690},
    };
    // These names must match elements listed above: two in the title, one in the footer and one
    // among the columns.
    l.printMomentLabel = "QRLabel8";
    l.releaseTimeLabel = "QRLabel16";
    l.noteLabel = "QRLabel13";
    l.toWinText = "QRDBText3";
    l.saveFormats = SaveFormat::Text | SaveFormat::Html | SaveFormat::Csv;
    return l;
}

}

TClubResultWindow::TClubResultWindow(std::string database, QWidget* parent)
    : RaceResultReportWindow(std::move(database), clubLayout(), parent)
{
    setObjectName(QStringLiteral("ClubResultWindow"));
    setWindowTitle(QStringLiteral("Club Race Result"));
}

void TClubResultWindow::showLevelCaptions(const results::ReportOutcome& outcome, race::Level)
{
    const auto* options = ui::persistent<TRaceNomSelectWindow>();
    // Without an options window the clock detail counts as not asked for.
    const bool clockDetail = options && options->RadioButton1->isChecked();
    setText("QRLabel26", outcome.captions.nightHours);
    setText("QRLabel24", outcome.captions.clockStart);
    setText("QRLabel25", outcome.captions.clockEnd);
    // Without the detail the labels stay on the page in white, unseen.
    for (const char* name : {"QRLabel22", "QRLabel23", "QRLabel24", "QRLabel25"}) {
        report::Element& label = report().element(name);
        label.visible = true;
        // Both colours are set explicitly because the window is reused: labels left white by one
        // showing must turn black again in the next.
        label.colour = clockDetail ? QColor(Qt::black) : QColor(Qt::white);
    }
}
