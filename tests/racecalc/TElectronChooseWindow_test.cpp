// The options dialog driven by its controls: its texts, the choice each button
// makes, a close by the frame that chooses nothing, and the clock data window it
// opens, usable over it and handed back when it closes.
#include "clock_folder.h"
#include "window_test.h"

#include "clocks/TTipesTLoadWindow.h"
#include "racecalc/TElectronChooseWindow.h"
#include "ui/file_lists.h"
#include "ui/modal.h"
#include "ui/window_registry.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <memory>

namespace {

using racecalc::ClockImportMode;
using testsupport::click;
using testsupport::control;
using testsupport::type;

// Both windows are made once per test and found through the registry, so every showing within a
// test uses the same dialog object. That is what lets the tests see whether an earlier showing
// leaves anything behind.
class ElectronChoose : public ClockFolder {
protected:
    void SetUp() override
    {
        ClockFolder::SetUp();
        m_registry = std::make_unique<ui::WindowRegistry>(std::vector<ui::PersistentWindow>{
            {"TTipesTLoadWindow", [] { return new TTipesTLoadWindow; }},
            {"TElectronChooseWindow", [] { return new TElectronChooseWindow; }},
        });
        // The windows exist before the registry is made known, so a lookup through ui::persistent
        // finds them from the first showing on.
        m_registry->createAll();
        ui::setWindows(m_registry.get());
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the global pointer goes first so that it never
        // refers to a destroyed registry, and the base fixture goes last.
        ui::setWindows(nullptr);
        m_registry.reset();
        ClockFolder::TearDown();
    }

    // Valid only between SetUp and TearDown, while the registry is set.
    TElectronChooseWindow& dialog() { return *ui::persistent<TElectronChooseWindow>(); }

    // Shows the dialog modally; `step` works it while it is up.
    void showWith(const std::function<void(QDialog&)>& step)
    {
        testsupport::ModalScript modals;
        // Queued before the show, because the step runs while showModal is still under way. The
        // choice is read after showWith has returned.
        modals.then(step);
        ui::showModal(dialog());
    }

    std::unique_ptr<ui::WindowRegistry> m_registry;
};

TEST_F(ElectronChoose, ItsTextsAndAFreshVariationAtEachShowing)
{
    showWith([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Electronic Clocks Option");
        const std::pair<const char*, const char*> texts[] = {
            {"Label1", "This provides for  the download of Race data from the Clocks to the"},
            {"Label2", "PC for importing via option 2 or 3"},
            {"Label3", "Once the data from the clocks were downloaded, options 2 and 3 "},
            {"Label4", "imports the data into the Race Result"},
            {"Label5", "Enter Clock Variation to use on All Clocks"},
        };
        for (const auto& [name, text] : texts)
            EXPECT_EQ(control<QLabel>(d, name)->text(), text) << name;
        const std::pair<const char*, const char*> buttons[] = {
            {"BitBtn1", "1.  Download Clocks to PC"},
            {"BitBtn2", "2.  Import Data into Race Result from  OTHER SOURCE"},
            {"BitBtn3", "3.  Import Data into Race result from HARD DRIVE"},
            {"BitBtn4", "Do not Import Data - Exit"},
            {"BitBtn5", "O K"},
        };
        for (const auto& [name, caption] : buttons)
            EXPECT_EQ(control<QPushButton>(d, name)->text(), caption) << name;
        EXPECT_EQ(control<QLineEdit>(d, "Edit1")->text(), "0");
        EXPECT_FALSE(control(d, "Panel1")->isVisible());
        // Leaves a value other than "0" behind; without it the second showing could not tell a
        // reset field from an untouched one.
        type(d, "Edit1", "12");
    });
    showWith([](QDialog& d) { EXPECT_EQ(control<QLineEdit>(d, "Edit1")->text(), "0"); });
}

TEST_F(ElectronChoose, EachButtonMakesItsChoiceAndCloses)
{
    struct Case {
        const char* button;
        ClockImportMode mode;
    };
    for (const Case& c : {Case{"BitBtn3", ClockImportMode::OwnFolder}, Case{"BitBtn4", ClockImportMode::Manual}}) {
        SCOPED_TRACE(c.button);
        showWith([&](QDialog& d) {
            // Typed anew for each button, as every showing starts from "0"; the text has to come
            // back unchanged in the choice.
            type(d, "Edit1", "45");
            click(d, c.button);
            EXPECT_FALSE(d.isVisible());
        });
        // The choice is optional, so it is asserted before it is dereferenced.
        ASSERT_TRUE(dialog().choice());
        EXPECT_EQ(dialog().choice()->mode, c.mode);
        EXPECT_EQ(dialog().choice()->variation, "45");
    }
    // Closed by its frame: no choice, the caller's mode stays.
    showWith([](QDialog& d) { d.reject(); });
    // The showing before ended with Manual chosen, so this also proves that an old choice does not
    // survive into the next showing.
    EXPECT_FALSE(dialog().choice());
}

TEST_F(ElectronChoose, AnotherSourceIsTheFolderChosenInItsPanel)
{
    const std::string clocks = base() + "/drive_a/clocks";
    std::filesystem::create_directories(clocks);
    showWith([&](QDialog& d) {
        // Unlike the other choices this button only opens the folder panel; the dialog stays up
        // until BitBtn5 takes the folder and closes both.
        click(d, "BitBtn2");
        EXPECT_TRUE(control(d, "Panel1")->isVisible());
        auto* drives = control<ui::DriveList>(d, "DriveComboBox1");
        // An ASSERT in here leaves only the lambda, not the test, so the choice is asserted again
        // after the showing.
        ASSERT_TRUE(drives->setDrive(QChar('a')));
        emit drives->activated(drives->currentIndex());   // as a pick by the user
        control<ui::FolderList>(d, "DirectoryListBox1")->openEntry(QStringLiteral("clocks"));
        click(d, "BitBtn5");
        EXPECT_FALSE(control(d, "Panel1")->isVisible());
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_TRUE(dialog().choice());
    EXPECT_EQ(dialog().choice()->mode, ClockImportMode::OtherFolder);
    // Compared as paths, element by element, so a doubled separator in the text would not matter.
    EXPECT_EQ(std::filesystem::path(dialog().choice()->folder.toStdString()), std::filesystem::path(clocks));
}

TEST_F(ElectronChoose, TheClockDataWindowStaysUsableOverTheDialogAndOutlivesIt)
{
    auto* clocks = ui::persistent<TTipesTLoadWindow>();
    showWith([&](QDialog& d) {
        click(d, "BitBtn1");
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(clocks->isVisible());
        // Being a child of the modal dialog keeps the clock data window usable; Qt blocks input to
        // windows outside the modal one's own children.
        EXPECT_EQ(clocks->parentWidget(), &d);
        // The dialog goes while its child is still open, which is the case that needs the window
        // handed back.
        d.reject();
    });
    EXPECT_EQ(clocks->parentWidget(), nullptr);
    EXPECT_TRUE(clocks->isVisible());
    EXPECT_TRUE(clocks->isWindow());
    // Closed by hand, since it has outlived the dialog and would otherwise still be open at
    // TearDown.
    clocks->close();
}

}
