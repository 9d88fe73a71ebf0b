/*
 * Describes the printed race result as a table of positions and leaves the printing to
 * RaceResultReportWindow. higherLayout() builds the title block, the columns and the footer, and
 * the constructor hands them to the base class once. What depends on the level is changed later by
 * showLevelCaptions, which finds its elements by the names given in the layout.
 */
#include "TResultWindow.h"

namespace {

using report::Align;
using report::SaveFormat;

ReportLayout higherLayout()
{
    ReportLayout l;
    // Each entry holds a name, a text, a left edge, a top edge and a width. Captions carry their
    // text here, while the value beside them starts empty: "Race Date:" covers 0 to 84 and
    // QRLabel5 follows at 86 on the same line.
    l.title = {
        {"QRLabel13", "", 0, 0, 200},
        {"QRLabel7", "", 0, 0, 0},
        {"RaceDateCaption", "Race Date:", 0, 60, 84},
        {"QRLabel5", "", 86, 60, 82},
        {"MembersCaption", "Members/Flyers:", 170, 60, 100},
        {"QRLabel1", "", 272, 60, 50},
        {"ReleaseWeatherCaption", "Release Weather:", 325, 60, 108},
        {"QRLabel12", "", 435, 60, 242},
        {"ReleaseTimeCaption", "Release Time:", 0, 80, 84},
        {"QRLabel15", "", 86, 80, 82},
        {"BirdsCaption", "Birds:", 170, 80, 100},
        {"QRLabel2", "", 272, 80, 50},
        {"ArrivalWeatherCaption", "Arrival Weather:", 325, 80, 108},
        {"QRLabel9", "", 435, 80, 242},
    };
    // A column names its caption, its value element and the fields it prints, then its left edge
    // and width. Edges are absolute, so widening one column means moving those after it: Distance
    // runs from 382 to 436 and Var starts at 438.
    l.columns = {
        {"PosCaption", "Pos", "PosText", {"Position"}, 0, 25, Align::Right},
        {"NameCaption", "Member/Flyer Name", "NameText", {"MemberName"}, 28, 105},
        {"", "", "GroupText", {"Group"}, 135, 10},
        {"ClubLabel", "Club Name", "ClubT", {"OrgName"}, 147, 62},
        {"RingCaption", "Ring/Band No", "RingText", {"Year", "Letters", "RingNo"}, 211, 95},
        {"ColourCaption", "Col", "ColourText", {"BirdColour"}, 308, 30},
        {"SexCaption", "Sx", "SexText", {"BirdSex"}, 340, 16},
        {"BirdsCaption2", "Bd", "BirdsText", {"BirdsShipped"}, 358, 22, Align::Right},
        {"DistanceCaption", "Distance", "DistanceText", {"Distance"}, 382, 54, Align::Right},
        {"VarCaption", "Var", "VarText", {"ClockVar"}, 438, 26, Align::Right},
        {"ClockedCaption", "Clocked", "ClockedText", {"BirdClockTime"}, 466, 50},
        {"ToWinCaption", "ToWin", "QRDBText2", {"ClubUniRates"}, 518, 36, Align::Right},
        {"VelocityCaption", "Velocity", "VelocityText", {"Velocity"}, 556, 58, Align::Right},
        {"NomCaption", "Nom", "NomText", {"StateNom"}, 616, 80},
    };
    l.footer = {
        {"SecretaryCaption", "Race Secretary:", 0, 4, 95},
        {"QRLabel6", "", 97, 4, 180},
        {"QRLabel14", "", 280, 4, 120},
        {"QRLabel20", "", 0, 22, 690},
    };
    // These names must match entries above, here one from the title, and below also one from the
    // footer and one from the columns.
    l.printMomentLabel = "QRLabel13";
    l.releaseTimeLabel = "QRLabel15";
    l.noteLabel = "QRLabel20";
    l.toWinText = "QRDBText2";
    l.saveFormats = SaveFormat::Text | SaveFormat::Html;
    return l;
}

}

TResultWindow::TResultWindow(std::string database, QWidget* parent)
    : RaceResultReportWindow(std::move(database), higherLayout(), parent)
{
    setObjectName(QStringLiteral("ResultWindow"));
    setWindowTitle(QStringLiteral("Race Result"));
}

void TResultWindow::showLevelCaptions(const results::ReportOutcome&, race::Level level)
{
    // A combine's members belong to federations: the column shows those.
    const bool combine = level == race::Level::Combine;
    // Both cases are set on every call because the window is reused; otherwise a combine's field
    // and caption would stay for a later division or federation.
    report().element("ClubT").setField(combine ? "FedName" : "OrgName");
    report().element("ClubLabel").text = combine ? QStringLiteral("Org Name") : QStringLiteral("Club Name");
}
