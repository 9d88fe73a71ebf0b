// The points engine's hidden window: created at start, never shown. A caller
// hands the engine its parameters in the labels (through the typed accessors
// below) and calls `FormClick`, which runs the engine under the hourglass and
// shows its notes. `Label5` and `Label6` mirror the shared `VariablePlacesFlags`.
#pragma once
#include "schemes/points_engine.h"
#include "race/member_limits.h"
#include "ui/flag_label.h"

#include <QWidget>
#include <string>

class TRaceMultiWindow : public QWidget {
    Q_OBJECT
public:
    // `database`: the open organisation's alias.
    explicit TRaceMultiWindow(std::string database, QWidget* parent = nullptr);

    ui::FlagLabel* Label1;   // "MemberLimit": the limits are in Label2 and Label3
    ui::FlagLabel* Label2;   // day limit, decimal text
    ui::FlagLabel* Label3;   // overnight limit, decimal text
    ui::FlagLabel* Label4;   // carries nothing
    ui::FlagLabel* Label5;   // "Var": places per race from `RacePlaces`
    ui::FlagLabel* Label6;   // "Var": places per race from `SchemeRacePlaces`

    // Label1 to Label3: the limits handed over, or taken back (the register's
    // marked "MemberLimit" row then decides).
    void handOverMemberLimits(const race::MemberLimits& limits);
    void takeBackMemberLimits();
    // Label5 and Label6 with the shared flags: set here, they stay set for the run.
    void setRacePlacesVariable();
    void setSchemeRacePlacesVariable();

    // The engine's parameters but the member limits: the open organisation, this
    // year and the variable places flags. What a calculation run starts from.
    schemes::EngineParams engineSettings();

    // One engine run over the marked schemes and the races waiting to be counted.
    // A limit label that is not a whole number is said and nothing runs; engine
    // errors reach the caller, whose operation they end.
    void FormClick();

private:
    void showVariablePlaces();

    std::string m_database;
};
