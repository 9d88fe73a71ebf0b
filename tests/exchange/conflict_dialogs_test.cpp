// Each conflict dialog's buttons write their answers and close it; the close box
// gives the dialog's neutral answer. Run through the program's modal path.
#include "exchange/TClubNameWindow.h"
#include "exchange/TDarkWindow.h"
#include "exchange/TDisWindow.h"
#include "exchange/TMemNWindow.h"
#include "exchange/TMemWindow.h"
#include "exchange/TVarWindow.h"
#include "exchange/import_answer_flags.h"
#include "ui/modal.h"
#include "window_test.h"

#include <QDialog>
#include <QLabel>

#include <functional>
#include <memory>

namespace {

using namespace exchange;
using testsupport::control;

// The two sides share member number 17 but differ in name and distance, so an answer that took the
// wrong side would show.
const ConflictMember club{"17", "J Botha", 512.125};
const ConflictMember fed{"17", "Jan Botha", 511.5};

// Shows the dialog modally; "" for the button closes it by the close box instead.
void answer(QDialog& dialog, const char* button)
{
    // The script is in place before the dialog is shown, since showing it modally holds up this
    // function until it closes.
    testsupport::ModalScript modals;
    modals.then([button](QDialog& shown) {
        // Tests the first character, so an empty text means no button.
        if (*button)
            testsupport::click(shown, button);
        else
            shown.reject();
    });
    ui::showModal(dialog);
    EXPECT_FALSE(dialog.isVisible());
}

// The whole state of the answers as one comparable value. An empty optional means that the
// question has no answer. The cases fill it by position, so the order of the fields must match
// both seen() and the table.
struct Seen {
    std::optional<MemberAnswer> member;
    std::optional<NameAnswer> name;
    std::optional<DistanceAnswer> distance;
    std::optional<DarkAnswer> dark;
    bool allMembers, allNames, allDistances, variationSeen;
    bool operator==(const Seen&) const = default;
};

Seen seen(const ImportAnswers& a)
{
    return {a.member(), a.name(), a.distance(), a.dark(), a.allMembers(), a.allNames(), a.allDistances(),
            a.variationSeen()};
}

// Starts with every all-flag on, so that a button which clears one shows up. Setting them is the
// next test's matter, as here it could not be told from doing nothing.
TEST(ConflictDialogs, ButtonsAndCloseBox)
{
    using Make = std::function<std::unique_ptr<QDialog>(ImportAnswers&)>;
    // Each maker builds its dialog over the answers it is given. The dialog writes into them, so
    // they must outlive it.
    const Make mem = [](ImportAnswers& a) { return std::make_unique<TMemWindow>(a, club); };
    const Make memN = [](ImportAnswers& a) { return std::make_unique<TMemNWindow>(a, club, fed); };
    const Make dis = [](ImportAnswers& a) { return std::make_unique<TDisWindow>(a, club, fed); };
    const Make var = [](ImportAnswers& a) {
        return std::make_unique<TVarWindow>(a, TVarWindow::Side{"Kestrels", 2}, TVarWindow::Side{"Union", 3});
    };
    const Make dark = [](ImportAnswers& a) { return std::make_unique<TDarkWindow>(a); };
    struct Case {
        const char* what;
        Make make;
        const char* button;
        Seen want;   // from answers that start with every all-flag on
    };
    const auto none = std::nullopt;
    // Only the single-name fed button clears its all-flag. Closing that same dialog gives the same
    // name answer but leaves the flag on. Closing the variation or dark dialog writes no answer,
    // while closing the member dialog counts as Abort.
    const Case cases[] = {
        {"member: this", mem, "BitBtn1", {MemberAnswer::Add, none, none, none, true, true, true, true}},
        {"member: all", mem, "BitBtn2", {MemberAnswer::Add, none, none, none, true, true, true, true}},
        {"member: abort", mem, "BitBtn3", {MemberAnswer::Abort, none, none, none, true, true, true, true}},
        {"member: closed", mem, "", {MemberAnswer::Abort, none, none, none, true, true, true, true}},
        {"name: this club", memN, "BitBtn1", {none, NameAnswer::TakeClubName, none, none, true, true, true, true}},
        {"name: this fed", memN, "BitBtn2", {none, NameAnswer::TakeFedName, none, none, true, false, true, true}},
        {"name: all club", memN, "BitBtn3", {none, NameAnswer::TakeClubName, none, none, true, true, true, true}},
        {"name: all fed", memN, "BitBtn4", {none, NameAnswer::TakeFedName, none, none, true, true, true, true}},
        {"name: closed", memN, "", {none, NameAnswer::TakeFedName, none, none, true, true, true, true}},
        {"distance: this fed", dis, "BitBtn1",
         {none, none, DistanceAnswer::TakeFedDistance, none, true, true, true, true}},
        {"distance: this club", dis, "BitBtn2",
         {none, none, DistanceAnswer::TakeClubDistance, none, true, true, true, true}},
        {"distance: closed", dis, "", {none, none, DistanceAnswer::TakeFedDistance, none, true, true, true, true}},
        {"variation: closed", var, "", {none, none, none, none, true, true, true, true}},
        {"dark: club", dark, "BitBtn1", {none, none, none, DarkAnswer::Club, true, true, true, true}},
        {"dark: fed", dark, "BitBtn2", {none, none, none, DarkAnswer::Fed, true, true, true, true}},
        {"dark: closed", dark, "", {none, none, none, none, true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh answers for each case, declared before the dialog and so destroyed after it.
        MemoryAnswers answers;
        answers.setAllMembers(true);
        answers.setAllNames(true);
        answers.setAllDistances(true);
        answers.setVariationSeen(true);
        auto dialog = c.make(answers);
        answer(*dialog, c.button);
        EXPECT_EQ(seen(answers), c.want);
    }
}

TEST(ConflictDialogs, AllAnswersSetTheirFlags)
{
    struct Case { const char* button; bool distance; };
    // The flags are not set beforehand here, so finding one on proves that the button set it. The
    // distance dialog has two such buttons, one for each side, and the member dialog one.
    for (const Case c : {Case{"BitBtn3", true}, Case{"BitBtn4", true}, Case{"BitBtn2", false}}) {
        SCOPED_TRACE(c.button);
        MemoryAnswers answers;
        if (c.distance) {
            TDisWindow dialog(answers, club, fed);
            answer(dialog, c.button);
            EXPECT_TRUE(answers.allDistances());
        } else {
            TMemWindow dialog(answers, club);
            answer(dialog, c.button);
            EXPECT_TRUE(answers.allMembers());
        }
    }
    MemoryAnswers answers;
    TVarWindow notice(answers, {"Kestrels", 2}, {"Union", 3});
    // The button marks the notice as seen.
    answer(notice, "BitBtn1");
    EXPECT_TRUE(answers.variationSeen());
}

TEST(ConflictDialogs, ShowTheirRows)
{
    MemoryAnswers answers;
    TDisWindow dialog(answers, club, fed);
    // Distances are shown with the decimals they have: 512.125 in full and 511.5 without trailing
    // zeros.
    EXPECT_EQ(control<QLabel>(dialog, "Label4")->text(), "512.125");
    EXPECT_EQ(control<QLabel>(dialog, "Label6")->text(), "Jan Botha");
    EXPECT_EQ(control<QLabel>(dialog, "Label7")->text(), "511.5");
    // Four times go in and three come out, parted by three spaces; the fourth is dropped.
    EXPECT_EQ(TDarkWindow::joined({"01:00:00", "02:00:00", "03:00:00", "04:00:00"}),
              "01:00:00   02:00:00   03:00:00");
}

TEST(ConflictDialogs, ClubNameAnswers)
{
    // Both dialogs share these answers, so the second block also shows that AddClub from the first
    // does not outlast a dialog that was closed without a choice.
    MemoryAnswers answers;
    {
        TClubNameWindow dialog(answers);
        answer(dialog, "BitBtn1");
        EXPECT_EQ(answers.clubName(), ClubNameAnswer::AddClub);
    }
    {
        TClubNameWindow dialog(answers);
        answer(dialog, "");
        EXPECT_EQ(answers.clubName(), std::nullopt);
    }
}

TEST(ConflictDialogs, FlagLabelsCarryTheAnswers)
{
    QWidget window;
    ImportAnswerFlags flags(&window);
    // A first question reads the caption, which is no answer.
    EXPECT_EQ(flags.member(), std::nullopt);
    // A label starts out holding its own name as its value. That is neither Y nor N, so it must
    // read as no answer and not as a refusal.
    EXPECT_EQ(flags.Label19->value(), "Label19");
    // The yes and no answers are stored as letters: Abort gives N, the club's name Y, the club's
    // distance N, and the fed choice for dark F. Label51 is the flag for all names.
    flags.setMember(MemberAnswer::Abort);
    flags.setName(NameAnswer::TakeClubName);
    flags.setDistance(DistanceAnswer::TakeClubDistance);
    flags.setDark(DarkAnswer::Fed);
    flags.setAllNames(true);
    EXPECT_EQ(flags.Label19->value(), "N");
    EXPECT_EQ(flags.Label54->value(), "Y");
    EXPECT_EQ(flags.Label55->value(), "N");
    EXPECT_EQ(flags.Label57->value(), "F");
    EXPECT_EQ(flags.Label51->value(), "Y");
    // Showing resets the five labels listed below but not the single answers: Label54 keeps the Y
    // of the name answer set above, and Label19 its N.
    flags.resetForShowing();
    for (ui::FlagLabel* label : {flags.Label50, flags.Label51, flags.Label52, flags.Label53, flags.Label57})
        EXPECT_EQ(label->value(), "N");
    EXPECT_EQ(flags.Label19->value(), "N");
    EXPECT_EQ(flags.Label54->value(), "Y");
    // After the reset the dark label holds N, which reads as NotAsked, a value in its own right.
    EXPECT_EQ(flags.dark(), DarkAnswer::NotAsked);
}

}
