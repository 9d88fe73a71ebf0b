/*
 * Feeds the points engine from label texts and shared flags, then runs it. The hand-over methods
 * write limits and "Var" marks into the labels; `FormClick` merges labels and flags through
 * `engineSettings`, has the limit texts parsed and passes both on. Limits must be handed over
 * before `FormClick`, while the variable places flags live outside this object.
 */
#include "TRaceMultiWindow.h"

#include "engine_labels.h"
#include "points_engine.h"
#include "ui/messages.h"
#include "ui/saved_cursor.h"
#include "ui/shared_values.h"
#include "ui/variable_places.h"

#include <QDate>

namespace {

enum class Variable { Yes };
const ui::FlagText<Variable> variableTexts[] = {{Variable::Yes, "Var"}};

bool isVariable(ui::FlagLabel& label) { return ui::TypedFlag(label, variableTexts).get().has_value(); }

}

TRaceMultiWindow::TRaceMultiWindow(std::string database, QWidget* parent)
    : QWidget(parent), m_database(std::move(database))
{
    setObjectName(QStringLiteral("RaceMultiWindow"));
    setWindowTitle(QStringLiteral("RaceMultiWindow"));
    Label1 = new ui::FlagLabel(QStringLiteral("Label1"), this);
    Label2 = new ui::FlagLabel(QStringLiteral("Label2"), this);
    Label3 = new ui::FlagLabel(QStringLiteral("Label3"), this);
    Label4 = new ui::FlagLabel(QStringLiteral("Label4"), this);
    Label5 = new ui::FlagLabel(QStringLiteral("Label5"), this);
    Label6 = new ui::FlagLabel(QStringLiteral("Label6"), this);
    // The design captions: no flag set.
    for (ui::FlagLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6})
        label->setValue(label->objectName());
    // Must follow the captions: run earlier, a "Var" taken from the shared flags would be
    // overwritten by "Label5" or "Label6".
    showVariablePlaces();
}

void TRaceMultiWindow::handOverMemberLimits(const race::MemberLimits& limits)
{
    Label1->setValue(QString::fromUtf8(schemes::limitsHandedOver));
    // A missing day limit becomes empty text, while a limit of 0 becomes "0", so the two stay
    // distinct.
    Label2->setValue(limits.day ? QString::number(*limits.day) : QString());
    Label3->setValue(QString::number(limits.night));
}

void TRaceMultiWindow::takeBackMemberLimits() { Label1->setValue(QString()); }

void TRaceMultiWindow::setRacePlacesVariable()
{
    ui::variablePlacesFlags().racePlaces = true;
    showVariablePlaces();
}

void TRaceMultiWindow::setSchemeRacePlacesVariable()
{
    ui::variablePlacesFlags().schemeRacePlaces = true;
    showVariablePlaces();
}

void TRaceMultiWindow::showVariablePlaces()
{
    const ui::VariablePlacesFlags& flags = ui::variablePlacesFlags();
    // Sets and does not clear: with the flag false, a "Var" already in the label survives until
    // `engineSettings` reads it.
    if (flags.racePlaces)
        ui::TypedFlag(*Label5, variableTexts).set(Variable::Yes);
    if (flags.schemeRacePlaces)
        ui::TypedFlag(*Label6, variableTexts).set(Variable::Yes);
}

schemes::EngineParams TRaceMultiWindow::engineSettings()
{
    // Either side may have been set since the last run: a flag set stays set.
    ui::VariablePlacesFlags& flags = ui::variablePlacesFlags();
    flags.racePlaces = flags.racePlaces || isVariable(*Label5);
    flags.schemeRacePlaces = flags.schemeRacePlaces || isVariable(*Label6);
    showVariablePlaces();

    const ui::LevelInfo* level = ui::shared().level();
    schemes::EngineParams params;
    params.database = m_database;
    // With no level chosen the run counts at club level.
    params.level = level ? level->level : race::Level::Club;
    params.currentYear = QDate::currentDate().year();
    params.racePlacesVar = flags.racePlaces;
    params.schemeRacePlacesVar = flags.schemeRacePlaces;
    return params;
}

void TRaceMultiWindow::FormClick()
{
    schemes::EngineParams params = engineSettings();
    // Parsed before the hourglass and the engine; a problem ends the call here, though the flags
    // merged above stay merged.
    const schemes::LabelLimits limits = schemes::memberLimitsFromLabels(
        Label1->value().toStdString(), Label2->value().toStdString(), Label3->value().toStdString(), m_database);
    if (limits.problem) {
        ui::messages().info(QString::fromStdString(*limits.problem));
        return;
    }
    params.memberLimits = limits.limits;

    schemes::EngineOutcome outcome;
    {
        // The block ends before the notes are shown, so the message boxes appear with the normal
        // cursor restored.
        ui::SavedCursor hourglass;
        outcome = schemes::PointsEngine::run(params);
    }
    for (const std::string& note : outcome.notes)
        ui::messages().info(QString::fromStdString(note));
}
