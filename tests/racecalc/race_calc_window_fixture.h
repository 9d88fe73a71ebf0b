// "Calculate Races" made as the program makes it (one persistent instance in the
// window registry, with the member picker, the race programme, the electronic
// clocks' options and the race-name note it shows), with scripted messages and dialogs, and short ways to pick a
// race, add a clock detail, load a member and enter a bird by the controls' names.
#pragma once
#include "race_entry_fixture.h"
#include "scripted_messages.h"
#include "window_test.h"

#include "racecalc/TRaceCalc1Window.h"
#include "ui/window_registry.h"

#include <QString>
#include <memory>

namespace racetest {

// A bird line as typed: ring, letters, year, colour, sex and the clock time.
struct TypedBird {
    const char* ring;
    const char* letters;
    const char* year;
    const char* colour;
    const char* sex;
    const char* hours;
    const char* minutes;
    const char* seconds;
    const char* secFrac = "00";
};

// Birds of the sessions: at 300 km the first flies 2000 and the second 1875 m/min.
inline const TypedBird birdA{"100", "ZA", "2026", "BB", "C", "10", "30", "00"};
inline const TypedBird birdB{"101", "ZA", "2026", "BC", "H", "10", "40", "00"};
inline const TypedBird birdC{"200", "ZA", "2026", "RC", "C", "10", "20", "00"};

class RaceCalcWindowTest : public RaceEntryTest {
protected:
    void SetUp() override;
    void TearDown() override;

    TRaceCalc1Window& w();
    // Shows the window as the main option window does (FormShow runs).
    TRaceCalc1Window& show();
    // Hides it as its close box does (FormClose runs).
    void closeWindow();

    // A click on the race's row of the race list.
    void pickRace(const std::string& race);
    // Kimberley in the race programme (2 members, 20 birds), the window shown and the race picked.
    void showWithRace();
    // Only registered birds fly, and of member 1's birds only 100 is registered.
    void onlyBird100Registered();
    // The "Add Clock Detail" fields filled with the standard detail (race_entry_fixture.h).
    void fillStandardDetail(const std::string& nightHours = "00");
    // "Add Clock Detail" with the standard detail.
    void addStandardDetail(const std::string& nightHours = "00");
    // The member code entered and left, as typing it does.
    void enterMember(const std::string& memNo);
    // The bird line filled and the seconds left.
    void enterBird(const TypedBird& bird);
    // Kimberley in the race programme, picked in the active window, with the standard detail.
    void showActiveWithDetail();
    // Kimberley picked in the active window with the standard detail, and member 1
    // typed at the keyboard with 2 birds shipped and no variation: the focus
    // stands in "Number".
    void startTypingBirds();

    // The next member list shown is answered by a click on the member's row.
    void memberListPicks(const char* memNo);

    // The text of a control's caption or edit.
    QString text(const char* name);
    // A click on the first row of the grid whose column shows the text.
    void clickRow(const char* grid, const QString& cellText, int column = 0);

    testsupport::ScriptedMessages messages;
    testsupport::ModalScript modals;

private:
    std::unique_ptr<ui::WindowRegistry> m_registry;
};

}
