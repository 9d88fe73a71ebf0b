// Leaving the program, or the organisation, while the working windows of the
// results, schemes and exchange are on screen: whichever way is taken, those
// windows close first, while the organisation's tables can still be reached, and
// nothing complains or waits on the user.
#include "option_window_fixture.h"

#include "store/engine.h"
#include "ui/controls.h"
#include "ui/shared_values.h"
#include "ui/window_registry.h"

#include <QDialog>
#include <QLabel>

using testsupport::click;

namespace {

// A working window and the option label that shows it; without a label, another
// working window brings it forward.
struct WorkingWindow {
    const char* className;
    const char* label;
};

const WorkingWindow workingWindows[] = {
    {"TRaceResultWindow", "RaceResultButton"},
    {"TRaceNomSelectWindow", nullptr},
    {"TTextWindow", nullptr},
    {"TPrintWindow", "PrintingButton"},
    {"TCUYearWindow", nullptr},
    {"TSchemeCreateWindow", "SchemeCreateButton"},
    {"TSchemeMenuWindow", "SchemePointsButton"},
    {"TResultTransferWindow", "ResultTransferButton"},
    {"TPCTransferWindow", "PCButton"},
    {"TTransferCalcWindow", "Label7"},   // after the check options, shown modally
};

const char* const importAdvice =
    "To Recalculate Schemes and Competitions go to Schemes and Competitions and run Recalculate All";

class ProgramExitTest : public OptionWindowTest {
protected:
    // The organisation open on a program started afresh, with something in its
    // race programme and member register, so every label opens its window.
    void openOrganisation(bool firstTime)
    {
        if (firstTime) {
            openFirstTime("ClubLable", "ClubCombo", "Kestrels", 1);
            addRow("RaceMap1", {{"RaceName", "Kimberley"}, {"RaceType", "Normal Program Races"}});
            addRow("MembersList1", {{"MemNo", "17"}, {"MemberName", "J. Smit"}});
            return;
        }
        stop();
        startProgram(windowOrder());
        pick("ClubCombo", "Kestrels");
    }

    std::vector<QWidget*> openWorkingWindows()
    {
        std::vector<QWidget*> open;
        for (const WorkingWindow& working : workingWindows) {
            SCOPED_TRACE(working.className);
            QWidget* w = ui::windows()->byClass(working.className);
            EXPECT_NE(w, nullptr);
            if (!w)
                continue;
            if (working.label) {
                if (std::string_view(working.label) == "Label7")
                    modals.then([](QDialog& checkOptions) { checkOptions.accept(); });
                click(option(), working.label);
            } else {
                ui::bringForward(w);
            }
            EXPECT_TRUE(w->isVisible());
            open.push_back(w);
        }
        return open;
    }
};

}

TEST_F(ProgramExitTest, WorkingWindowsCloseBeforeTheOrganisationsTablesAreLetGo)
{
    struct Way {
        const char* what;
        std::function<void()> leave;
        bool endsProgram;
    };
    const Way ways[] = {
        {"main window's close box", [this] { window().close(); }, true},
        {"Exit Program", [this] { click(window(), "HoofExitButton"); }, true},
        {"option window's Exit", [this] { exitOption(); }, false},
        {"option window's close box", [this] { option().close(); }, false},
    };
    bool firstTime = true;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        openOrganisation(firstTime);
        firstTime = false;
        const std::vector<QWidget*> open = openWorkingWindows();
        // A scheme left without a name: the scheme window's closing removes it.
        addRow("SchemeRegister", {{"SchemeName", ""}});
        messages.clear();

        way.leave();
        // The import window's own closing advice is all that is said.
        EXPECT_EQ(messages.texts(), std::vector<std::string>{importAdvice});
        for (const QWidget* w : open)
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
        EXPECT_FALSE(option().isVisible());
        EXPECT_EQ(window().isVisible(), !way.endsProgram);
        EXPECT_FALSE(store::engine().hasAlias("Pavset1"));
        EXPECT_TRUE(column("SchemeRegister", "SchemeName").empty());
    }
}
